/*
 * Prints a sales order of type 55 on a character printer, driven by a layout table whose rows name
 * a source dataset and field, a position and options. PImprimePedido loads the layout inside one
 * read transaction and calls PImprimeVia. PImprimeVia opens the order and its related records,
 * totals the items, counts pages and then walks the layout once per page, sending each row to the
 * product, table-field or other printer. All sources sit in one map keyed by upper-case name, so
 * any layout row can name any of them. The printing methods share member state (current layout
 * index, items left, page flags), which PImprimeVia resets before each pass.
 */
#include "sales/printing/orderprint/ImpressaoPedido.h"

#include "core/Excecoes.h"
#include "core/FormataMascara.h"
#include "core/FuncoesFinanceiro.h"
#include "core/FuncoesNumero.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/Parcelas.h"
#include "core/ValorExtenso.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/MemTable.h"
#include "core/db/Query.h"
#include "core/db/Transacao.h"
#include "core/db/Valores.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/EncerramentoFaturamento.h"
#include "core/entidades/Orcamento.h"
#include "core/entidades/Parametros.h"
#include "core/entidades/TipoOperacao.h"
#include "printing/PrintFast.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <cmath>

namespace {

// Order type prefix. Receivables and cheques refer to the order as "55" followed by its code.
const QString k55 = QStringLiteral("55");


// "###,###,##0." and the decimals as zeros; no decimal places for 0.
QString MascaraDecimais(int decimais)
{
    // E.g. 2 gives "###,###,##0.00", and 0 or less gives "###,###,##0".
    return decimais > 0 ? QStringLiteral("###,###,##0.") + QString(decimais, QLatin1Char('0'))
                        : QStringLiteral("###,###,##0");
}

// Positive sizes keep the leftmost characters, negative sizes the rightmost, and zero keeps the
// whole text: Corta("ABCDE", -2) is "DE".
QString Corta(const QString& t, int tamanho)
{
    if (tamanho < 0)
        return t.right(-tamanho);
    if (tamanho > 0)
        return t.left(tamanho);
    return t;
}

// Accepts only a plain identifier of up to 63 characters, because the layout table's name is
// concatenated into the SQL rather than bound.
bool IdentificadorImpressaoPedido(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}$"));
    return re.match(t).hasMatch();
}

QString Mascara(const QString& valor, const QString& mascara)
{
    // Edit mask of digits: each "9" takes the next digit, other characters are copied.
    QString r;
    int i = 0;
    // Digits beyond the mask's 9s are dropped, and missing digits also drop the later 9s: "123" in
    // "99.999" gives "12.3".
    for (QChar m : mascara) {
        if (m == QLatin1Char('9')) {
            if (i < valor.size())
                r += valor.at(i++);
        } else {
            r += m;
        }
    }
    return r;
}

QString FormataCgcCpf(const QString& valor, bool fisica)
{
    // The caller's flag picks the mask (person or company); the length of the value plays no part.
    return Mascara(valor.trimmed(), fisica ? QStringLiteral("999.999.999-99") : QStringLiteral("99.999.999/9999-99"));
}

} // namespace

TImpressaoPedido::TImpressaoPedido(QObject* dono) : QObject(dono)
{
    // Every dataset a layout row may name is created up front. TabPDV holds the layout copy, and
    // DocurecTmp holds the instalments generated from a payment term.
    for (const char* n : {"PedidoC", "EnceFat", "Cliente", "Cidades", "Vendend", "CondPag", "Transpt", "TbFrete", "TipoVenda",
                          "TipoDoc", "ParamPDV", "Financiamento", "OrcCabe", "Filiais", "PedidoI", "PedidoCTroca",
                          "QQuantTroca", "Produto", "Fornece", "CompProd", "LocProd", "CadFabr", "qryAuxiliar"})
        NovaFonte(QString::fromLatin1(n));
    m_tabPdv = new TMemTable(this);
    m_tabPdv->setObjectName(QStringLiteral("TabPDV"));
    m_fontes.insert(QStringLiteral("TABPDV"), m_tabPdv);
    auto* tmp = new TMemTable(this);
    tmp->setObjectName(QStringLiteral("DocurecTmp"));
    tmp->AddField(QStringLiteral("CodDocto"), TFieldType::String, 20);
    tmp->AddField(QStringLiteral("Dt_Vencimento"), TFieldType::Date);
    tmp->AddField(QStringLiteral("ValorDocto"), TFieldType::Float);
    m_fontes.insert(QStringLiteral("DOCURECTMP"), tmp);
}

TImpressaoPedido::~TImpressaoPedido()
{
    // Closes each open dataset; the objects are children of this QObject.
    for (TDataSet* d : std::as_const(m_fontes))
        if (d->Active())
            d->Close();
}

QString TImpressaoPedido::EmpresaConvenios()
{
    // Reads a setting from an ini file in the executable's directory; an absent key yields an
    // empty string.
    QSettings ini(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("ImpressaoPedido/EmpresaConvenios")).toString().trimmed();
}

TQuery* TImpressaoPedido::NovaFonte(const QString& nome)
{
    auto* q = new TQuery(this);
    q->setObjectName(nome);
    m_fontes.insert(nome.toUpper(), q);
    return q;
}

// The name is trimmed and upper-cased, so layout names match in any case; an unknown name gives
// nullptr.
TDataSet* TImpressaoPedido::Fonte(const QString& nome) const { return m_fontes.value(nome.trimmed().toUpper(), nullptr); }

// Only names created by NovaFonte are queries; the two memory tables are reached through Fonte.
TQuery* TImpressaoPedido::Q(const QString& nome) const { return static_cast<TQuery*>(Fonte(nome)); }

// Reopens the named query on the current connection with positional parameters. Value i binds
// :P(i+1), so the SQL must name them :P1, :P2 and so on in order.
void TImpressaoPedido::Abre(const QString& nome, const QString& sql, const QVariantList& valores)
{
    TQuery* q = Q(nome);
    q->Close();
    q->SetConnection(m_conexao);
    q->SQL().SetText(sql);
    for (int i = 0; i < valores.size(); ++i)
        q->ParamByName(QStringLiteral("P%1").arg(i + 1)).SetValue(valores[i]);
    q->Open();
}

QString TImpressaoPedido::Texto(const QString& fonte, const QString& campo) const
{
    return Fonte(fonte)->FieldByName(campo).AsString();
}

double TImpressaoPedido::Numero(const QString& fonte, const QString& campo) const
{
    return Fonte(fonte)->FieldByName(campo).AsFloat();
}

// The answer is cached per table name for the object's lifetime, so each table is looked up in the
// database's system catalogue only once.
bool TImpressaoPedido::TabelaExiste(const QString& tabela)
{
    if (m_tabelasExistentes.contains(tabela))
        return m_tabelasExistentes.value(tabela);
    Abre(QStringLiteral("qryAuxiliar"), QStringLiteral("select count(*) as N from RDB$RELATIONS where RDB$RELATION_NAME = :P1"),
         {tabela});
    const bool existe = Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("N")).AsInteger() > 0;
    m_tabelasExistentes.insert(tabela, existe);
    return existe;
}

// Returns the first row with exactly that name, or nullptr. The pointer stays valid until m_layout
// is refilled.
const TImpressaoPedido::TLinha* TImpressaoPedido::Opcao(const QString& nome) const
{
    for (const TLinha& l : m_layout)
        if (l.Nome == nome)
            return &l;
    return nullptr;
}

bool TImpressaoPedido::OpcaoSelecionada(const QString& nome) const
{
    const TLinha* l = Opcao(nome);
    return l && l->Selecionado == QLatin1String("S");
}

// ---------------------------------------------------------------------------

void TImpressaoPedido::PImprimePedido(const QString& codEmpresa, const QString& codPedido, const QString& tabela, int numVias,
                                      int via, TPrintFast& impressora, TConexao* conexao)
{
    // Only the first two characters of the company code serve as the key.
    m_empresa = codEmpresa.left(2);
    m_pedido = codPedido;
    m_tabela = tabela;
    m_numVias = numVias;
    m_via = via;
    m_pf = &impressora;
    m_conexao = conexao;
    if (!IdentificadorImpressaoPedido(tabela))
        throw Exception(QStringLiteral("Nome de tabela inválido: ") + tabela);
    // One read transaction for the whole order: a statement of its own per
    // item, field or receivable would start (and write) a transaction each,
    // and the lookups repeated per item are prepared once.
    TTransacao leitura(conexao);
    Abre(QStringLiteral("PedidoC"),
         QStringLiteral("select * from PEDIDOC where CODEMPRESA = :P1 and TIPOPEDIDO = '55' and CODPEDIDO = :P2"),
         {m_empresa, m_pedido});
    // The layout is read in Posicao order into a memory table, which makes it reachable as source
    // TABPDV, and is then converted to TLinha rows. Columns the table lacks read as empty or 0.
    TQuery layout;
    layout.SetConnection(conexao);
    layout.SQL().SetText(QStringLiteral("Select * From ") + tabela + QStringLiteral(" Order By Posicao "));
    layout.Open();
    m_tabPdv->CopyFrom(layout);
    m_layout.clear();
    auto s = [](TDataSet& d, const char* n) {
        TField* f = d.FindField(QString::fromLatin1(n));
        return f ? f->AsString() : QString();
    };
    auto i = [](TDataSet& d, const char* n) {
        TField* f = d.FindField(QString::fromLatin1(n));
        return f ? f->AsInteger() : 0;
    };
    for (m_tabPdv->First(); !m_tabPdv->Eof(); m_tabPdv->Next()) {
        TLinha l;
        TDataSet& d = *m_tabPdv;
        l.Nome = s(d, "NOME");
        l.Rotulo = s(d, "ROTULO");
        l.Tabela = s(d, "TABELA");
        l.Campo = s(d, "CAMPO");
        l.TabelaChave = s(d, "TABELACHAVE");
        l.CampoChave = s(d, "CAMPOCHAVE");
        l.Tipo = s(d, "TIPO");
        l.Selecionado = s(d, "SELECIONADO_IMPRESSO");
        l.Fixo = s(d, "FIXO");
        l.DadoProduto = s(d, "DADOPRODUTO");
        l.SoPrimeira = s(d, "SOIMPRIMENAPRIMEIRA");
        l.UltimaPagina = s(d, "DADOULTIMAPAGINA");
        l.Linha = i(d, "LINHA");
        l.Coluna = i(d, "COLUNA");
        l.Tamanho = i(d, "TAMANHO");
        l.Decimais = i(d, "DECIMAIS");
        m_layout << l;
    }
    // Prints inside the read transaction opened above.
    PImprimeVia();
}

void TImpressaoPedido::PAbreItens(const QString& codPedido, bool comOrdem)
{
    const TLinha* ordem = Opcao(QStringLiteral("Ordem de Impressão"));
    if (comOrdem && ordem && ordem->Tamanho >= 1 && ordem->Tamanho <= 5) {
        static const char* chaves[] = {"i.CODPROD", "p.DESCRICAO", "p.REFERENCIA", "p.CODLOCAL", "l.DESCRICAO"};
        Abre(QStringLiteral("PedidoI"),
             QStringLiteral("select i.* from PEDIDOI i join PRODUTO p on p.CODPROD = i.CODPROD left join LOCPROD l on "
                            "l.CODLOCAL = p.CODLOCAL where i.CODEMPRESA = :P1 and i.TIPOPEDIDO = '55' and i.CODPEDIDO = :P2 "
                            "order by ") +
                 QString::fromLatin1(chaves[ordem->Tamanho - 1]),
             {m_empresa, codPedido});
        return;
    }
    QString grupos;
    if (m_tabela == QLatin1String("TabPDV2")) {
        Abre(QStringLiteral("qryAuxiliar"), QStringLiteral("select first 1 GRUPOETQPRODPDV as G from PARATLM"), {});
        TQuery* a = Q(QStringLiteral("qryAuxiliar"));
        grupos = a->IsEmpty() ? QString() : a->FieldByName(QStringLiteral("G")).AsString().trimmed();
    }
    if (grupos.isEmpty()) {
        Abre(QStringLiteral("PedidoI"),
             QStringLiteral("select * from PEDIDOI where CODEMPRESA = :P1 and TIPOPEDIDO = '55' and CODPEDIDO = :P2 "
                            "order by ITEM, SEQUENCIA"),
             {m_empresa, codPedido});
        return;
    }
    // The stored list of groups: each code bound on its own.
    QStringList codigos;
    // E.g. "'01', 02" yields codes 01 and 02: quotes and blanks are stripped and empty pieces
    // dropped.
    for (QString g : grupos.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        g = g.trimmed();
        g.remove(QLatin1Char('\''));
        g.remove(QLatin1Char('"'));
        if (!g.isEmpty())
            codigos << g;
    }
    QStringList marcas;
    QVariantList valores{m_empresa, codPedido};
    for (const QString& c : codigos) {
        valores << c;
        // Placeholders continue after :P1 and :P2, so the first group binds :P3.
        marcas << QStringLiteral(":P%1").arg(valores.size());
    }
    Abre(QStringLiteral("PedidoI"),
         QStringLiteral("select i.* from PEDIDOI i join PRODUTO p on p.CODPROD = i.CODPROD join GRUPROD g on g.CODGRUPO = "
                        "p.CODGRUPO where i.CODEMPRESA = :P1 and i.TIPOPEDIDO = '55' and i.CODPEDIDO = :P2 and g.CODGRUPO in (") +
             marcas.join(QStringLiteral(", ")) + QStringLiteral(") order by i.ITEM, i.SEQUENCIA"),
         valores);
}

// Opens the records tied to the current order header, each keyed by a PedidoC field. A missing
// client gives an empty city key. Without a budget code, OrcCabe is still reopened, using fixed
// keys instead of the order's.
void TImpressaoPedido::PAbreSatelites()
{
    auto pc = [this](const char* c) { return Texto(QStringLiteral("PedidoC"), QString::fromLatin1(c)); };
    Abre(QStringLiteral("Cliente"), Entidades::Cliente::SqlLinhaPorCodCliente(), {pc("CODCLIENTE")});
    Abre(QStringLiteral("Cidades"), QStringLiteral("select * from CIDADES where CODCIDADE = :P1"),
         {Q(QStringLiteral("Cliente"))->IsEmpty() ? QString() : Texto(QStringLiteral("Cliente"), QStringLiteral("CODCIDADE"))});
    Abre(QStringLiteral("Vendend"), QStringLiteral("select * from VENDEND where CODVENDEDOR = :P1"), {pc("CODVENDEDOR")});
    Abre(QStringLiteral("CondPag"), Entidades::CondicaoPagamento::SqlLinhaPorCodPrazo(), {pc("CODPRAZO")});
    Abre(QStringLiteral("Transpt"), QStringLiteral("select * from TRANSPT where CODTRANSPT = :P1"), {pc("CODTRANSPT")});
    Abre(QStringLiteral("TbFrete"), QStringLiteral("select * from TBFRETE where CODLOCAL = :P1"), {pc("CODLOCAL")});
    Abre(QStringLiteral("TipoVenda"), QStringLiteral("select * from TIPOVENDA where CODTVENDA = :P1"), {pc("CODTVENDA")});
    Abre(QStringLiteral("TipoDoc"), QStringLiteral("select * from TIPODOC where TIPODOCTO = :P1"), {pc("TIPODOCTO")});
    Abre(QStringLiteral("ParamPDV"), QStringLiteral("select * from PARAMPDV where CODEMPRESA = :P1"), {m_empresa});
    // Financing is read only where its table exists, using the cached check.
    if (TabelaExiste(QStringLiteral("FINANCIAMENTO")))
        Abre(QStringLiteral("Financiamento"),
             QStringLiteral("select * from FINANCIAMENTO where CODEMPRESA = :P1 and CODVENDA = :P2 and TIPOVENDA = :P3"),
             {pc("CODEMPRESA"), pc("CODPEDIDO"), pc("TIPOPEDIDO")});
    PCarregaCheques();
    PCarregaConvenios();
    const bool comOrc = !pc("CODORC").trimmed().isEmpty();
    Abre(QStringLiteral("OrcCabe"), Entidades::Orcamento::SqlLinhaPorCodEmpresaCodOrc(),
         {comOrc ? pc("CODEMPRESAORC") : QStringLiteral("ZZ"), comOrc ? pc("CODORC") : QStringLiteral("ZZZZZZZZ")});
}

// Resets the per-print state, opens the order and everything it needs, then prints page by page
// until the items run out. With no order header, nothing is printed.
void TImpressaoPedido::PImprimeVia()
{
    m_linhasExtras = 0;
    m_colunas.clear();
    m_linhaExtenso = 0;
    m_posExtenso = 1;
    m_extenso = QStringList{QString(), QString(), QString()};
    Abre(QStringLiteral("EnceFat"),
         Entidades::EncerramentoFaturamento::SqlLinhaDoPedido(),
         {m_empresa, m_pedido});
    m_temEncerramento = !Q(QStringLiteral("EnceFat"))->IsEmpty();
    Abre(QStringLiteral("qryAuxiliar"), Entidades::ParaFat::SqlPrimeiroMascPreco(), {});
    m_mascaraPreco = Q(QStringLiteral("qryAuxiliar"))->IsEmpty()
                         ? QString()
                         : Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("MASCPRECO")).AsString();
    // A default price mask is used when PARAFAT has none or only a blank one.
    if (m_mascaraPreco.trimmed().isEmpty())
        m_mascaraPreco = QStringLiteral("###,##0.00");
    if (Q(QStringLiteral("PedidoC"))->IsEmpty())
        return;
    m_pedido = Texto(QStringLiteral("PedidoC"), QStringLiteral("CODPEDIDO"));
    PAbreSatelites();

    // Option rows.
    m_pulaPagina = OpcaoSelecionada(QStringLiteral("Pular Pagina"));
    const TLinha* desc = Opcao(QStringLiteral("Valor Unitario Desc"));
    // Net prices are printed only when the option row exists and is unselected; without the row,
    // gross prices are used.
    m_precoLiquido = desc && desc->Selecionado != QLatin1String("S");
    m_trocaSelecionada = m_imprimindoTroca = false;
    m_itensTroca = 0;
    m_codPedidoTroca.clear();
    const QString troca = Texto(QStringLiteral("PedidoC"), QStringLiteral("CODPEDIDOTROCA")).trimmed();
    // Exchange items are counted into m_itensTroca so the page count includes them. The selection
    // flag is set even when the order has no exchange.
    if (OpcaoSelecionada(QStringLiteral("ImpProdTroca"))) {
        if (!troca.isEmpty()) {
            Abre(QStringLiteral("PedidoCTroca"),
                 QStringLiteral("select * from PEDIDOC where CODEMPRESA = :P1 and TIPOPEDIDO = '55' and CODPEDIDO = :P2"),
                 {m_empresa, troca});
            Abre(QStringLiteral("qryAuxiliar"),
                 QStringLiteral("select count(*) as N from PEDIDOI where CODEMPRESA = :P1 and TIPOPEDIDO = '55' and CODPEDIDO "
                                "= :P2"),
                 {m_empresa, troca});
            m_itensTroca = Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("N")).AsInteger();
            if (!Q(QStringLiteral("PedidoCTroca"))->IsEmpty())
                m_codPedidoTroca = Texto(QStringLiteral("PedidoCTroca"), QStringLiteral("CODPEDIDO"));
        }
        m_trocaSelecionada = true;
    }
    m_quantTroca = OpcaoSelecionada(QStringLiteral("QtdeProdExcTroca")) || OpcaoSelecionada(QStringLiteral("TotalItemExcTroca"));
    if (m_quantTroca)
        Abre(QStringLiteral("QQuantTroca"),
             QStringLiteral("select i.CODPROD, i.CODGRADE, i.QUANTIDADE, i.PRECOUNIT from PEDIDOI i join PEDIDOC c on "
                            "c.CODEMPRESA = i.CODEMPRESA and c.TIPOPEDIDO = i.TIPOPEDIDO and c.CODPEDIDOTROCA = i.CODPEDIDO "
                            "where c.CODEMPRESA = :P1 and c.TIPOPEDIDO = '55' and c.CODPEDIDO = :P2"),
             {m_empresa, m_pedido});
    Abre(QStringLiteral("Filiais"), QStringLiteral("select * from FILIAIS where CODEMPRESA = :P1"), {m_empresa});

    // Page set-up.
    const TLinha* largura = Opcao(QStringLiteral("Tamanho da Linha"));
    // Line width falls back to 160 columns when the option is missing or not positive.
    m_pf->PageWidth = largura && largura->Tamanho > 0 ? largura->Tamanho : 160;
    m_pf->PageHeader = false;

    // Items must be open before FTotalItens and PContaPaginas run; PContaPaginas leaves the cursor
    // on the first item for the loop below.
    PAbreItens(m_pedido, true);
    FTotalItens();
    PContaPaginas();

    // Page loop.
    TQuery* itens = Q(QStringLiteral("PedidoI"));
    int pagina = 0;
    m_primeiraPagina = true;
    itens->First();
    const QString operacao = Texto(QStringLiteral("PedidoC"), QStringLiteral("CODOPER"));
    Abre(QStringLiteral("qryAuxiliar"), Entidades::TipoOperacao::SqlGeraRecPorCodOper(), {operacao});
    const bool geraRec = !Q(QStringLiteral("qryAuxiliar"))->IsEmpty() &&
                         Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("GERAREC")).AsString() == QLatin1String("S");
    m_itensRestantes = m_numItens;
    // Each pass prints one page: the layout is walked from its start while rows are selected and
    // not fixed, and each printer advances m_atual.
    while (!itens->Eof()) {
        ++pagina;
        m_blocoNaPagina = false;
        m_itensEscritos = 0;
        m_linhasExtras = 0;
        // Receivables come from DOCUREC only on the first page, and only when the operation
        // generates them. Otherwise instalments are regenerated from the payment term on each page
        // whose order has a term.
        if (m_primeiraPagina && geraRec)
            PCarregaParcelasReceber();
        if (!Texto(QStringLiteral("PedidoC"), QStringLiteral("CODPRAZO")).trimmed().isEmpty() && !geraRec)
            PCarregaParcelasPrazo();
        m_atual = 0;
        // The walk stops at the first unselected or fixed row, so printable rows must come first
        // in Posicao order.
        while (m_atual < m_layout.size() && m_layout[m_atual].Selecionado == QLatin1String("S") &&
               m_layout[m_atual].Fixo != QLatin1String("S")) {
            const TLinha& l = m_layout[m_atual];
            if (l.DadoProduto == QLatin1String("S"))
                PImprimeProdutos();
            else if (l.Tipo == QLatin1String("A"))
                PImprimeCampoTabela(pagina);
            else
                PImprimeCampoMemoria(pagina);
        }
        PPulaLinhas(1);
        if (m_pulaPagina)
            m_pf->PNovaPagina();
        // After the first page, the header's item lines are added to the lines available for items
        // on later pages.
        if (m_primeiraPagina && Opcao(QStringLiteral("Qtd. De Itens Cabec")))
            m_linhasItens += m_itensCabec;
        m_primeiraPagina = false;
        PPassaParaTroca();
        // When no product columns were printed and no layout row is a product row, the cursor is
        // moved past the last item, which ends the loop.
        if (m_colunas.isEmpty()) {
            bool temColunas = false;
            for (const TLinha& l : m_layout)
                temColunas = temColunas || l.DadoProduto == QLatin1String("S");
            if (!temColunas)
                itens->Last(), itens->Next();
        }
    }
}

// Sums each item's (unit price − discount) × quantity, truncated to two decimals per item, then
// derives the order total from the header's discounts, freight, expenses and credits. E.g. two
// items of (10.00 − 1.00) × 3 sum to 54.00; a 10% header discount and a 5.00 value discount then
// give 43.60.
double TImpressaoPedido::FTotalItens()
{
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(QStringLiteral("select PRECOUNIT, DESCONTOVLR, QUANTIDADE from PEDIDOI where CODEMPRESA = :E and TIPOPEDIDO "
                                   "= '55' and CODPEDIDO = :P"));
    q.ParamByName(QStringLiteral("E")).SetAsString(m_empresa);
    q.ParamByName(QStringLiteral("P")).SetAsString(m_pedido);
    double s = 0;
    for (q.Open(); !q.Eof(); q.Next())
        s += FTruncaDecimais(2, (q.FieldByName(QStringLiteral("PRECOUNIT")).AsFloat() -
                                 q.FieldByName(QStringLiteral("DESCONTOVLR")).AsFloat()) *
                                    q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
    auto pc = [this](const char* c) { return Numero(QStringLiteral("PedidoC"), QString::fromLatin1(c)); };
    const QString tipoFrete = Texto(QStringLiteral("PedidoC"), QStringLiteral("TIPOFRETE")).trimmed();
    double t = s * (100 - pc("DESCONTOPERC")) / 100 - pc("DESCONTOVLR");
    // Freight is added when its type is empty, 2 or 3.
    if (tipoFrete.isEmpty() || tipoFrete == QLatin1String("2") || tipoFrete == QLatin1String("3"))
        t += pc("FRETE");
    t += pc("OUTRASDESPESAS") + pc("SEGURO");
    Abre(QStringLiteral("qryAuxiliar"),
         QStringLiteral("select f.NAOINSEREFRETE, f.INFPRAZ, f.ALTERAPRECOPDV, t.USAACRESCIMOPRECOEDITAVEL from PARAFAT f "
                        "left join PARATLM t on 1 = 1 rows 1"),
         {});
    TQuery* a = Q(QStringLiteral("qryAuxiliar"));
    auto par = [a](const char* c) {
        TField* f = a->IsEmpty() ? nullptr : a->FindField(QString::fromLatin1(c));
        return f ? f->AsString().trimmed() : QString();
    };
    // With NAOINSEREFRETE = S the freight is subtracted. Otherwise, when PARAFAT allows term
    // increases, the payment term's first increase percentage is applied to the freight.
    if (par("NAOINSEREFRETE") == QLatin1String("S")) {
        t -= pc("FRETE");
    } else {
        TQuery* condPag = Q(QStringLiteral("CondPag"));
        const double aumento =
            condPag->IsEmpty() || !condPag->FindField(QStringLiteral("AUMENTOPRECO1"))
                ? 0
                : condPag->FieldByName(QStringLiteral("AUMENTOPRECO1")).AsFloat();
        const bool usa = par("INFPRAZ") == QLatin1String("S") &&
                         (par("ALTERAPRECOPDV") == QLatin1String("N") || par("USAACRESCIMOPRECOEDITAVEL") == QLatin1String("S")) &&
                         aumento != 0;
        // E.g. freight 20.00 with an increase of 5 adds 1.00.
        t += pc("FRETE") * (usa ? aumento : 0) / 100;
    }
    t += pc("VLRACRESCIMO") - pc("DESCCREDITO") - pc("DESCONTOTROCA");
    // Totals below 0.00001, negatives included, are stored as zero.
    if (t < 0.00001)
        t = 0;
    m_totalPedido = t;
    // The value returned, and m_somaItens, are the item sum, not the order total.
    m_totalItens = m_somaItens = s;
    return s;
}

// Counts pages: the first page holds p page items plus f footer items, and each later page holds p
// + h + f. E.g. 25 items with p=10, f=2, h=3: the first page takes 12, and the 13 left fit in one
// page of 15, giving 2 pages.
void TImpressaoPedido::PContaPaginas()
{
    const TLinha* itens = Opcao(QStringLiteral("Qtd. De Itens"));
    m_itensPagina = itens && itens->Tamanho >= 1 ? itens->Tamanho : 0;
    if (m_itensPagina == 0) {
        MsgAviso(QStringLiteral("Aviso: não achou a configuração para quantidade de itens no Pdv. \rO sistema vai assumir 10 "
                                "itens por Pdv!\rContacte o suporte da Kiv para acerto, ou vá na configuração do Pdv e o faça."));
        m_itensPagina = 10;
    }
    const TLinha* rodape = Opcao(QStringLiteral("Qtd. De Itens Rodape"));
    const TLinha* cabec = Opcao(QStringLiteral("Qtd. De Itens Cabec"));
    m_itensRodape = rodape ? rodape->Tamanho : 0;
    m_itensCabec = cabec ? cabec->Tamanho : 0;
    TQuery* itens2 = Q(QStringLiteral("PedidoI"));
    m_somaQuantidade = 0;
    int n = 0;
    for (itens2->First(); !itens2->Eof(); itens2->Next()) {
        ++n;
        m_somaQuantidade += itens2->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    }
    itens2->First();
    // Exchange items count as items, so they take page space too.
    m_numItens = n + m_itensTroca;
    int resto = m_numItens;
    const int p = m_itensPagina, f = m_itensRodape, h = m_itensCabec;
    m_numPaginas = 0;
    if (resto > p + f) {
        ++m_numPaginas;
        resto -= p + f;
    } else if (resto > 0) {
        resto = 0;
        ++m_numPaginas;
    }
    if (p + h + f > 0 && resto > 0)
        m_numPaginas += resto / (p + h + f) + (resto % (p + h + f) > 0 ? 1 : 0);
    // Item lines on the first page: p, plus f when the footer option exists.
    m_linhasItens = rodape ? p + f : p;
}

bool TImpressaoPedido::FUltimaPagina(int pagina) const
{
    Q_UNUSED(pagina);
    // The last page is the one after whose item block no item remains
    // (extra item lines may push items further than the count foresees).
    if (m_blocoNaPagina)
        return m_itensRestantes <= 0;
    // Before the page's item block: the items left fit in its item lines.
    return m_itensRestantes <= m_linhasItens;
}

// Each blank line is an empty text printed with the new-line flag set.
void TImpressaoPedido::PPulaLinhas(int n)
{
    for (int i = 0; i < n; ++i)
        m_pf->PImprimeColuna(QString(), QString(), 0, true);
}

// Writes at the given column on the current line, without a line break.
void TImpressaoPedido::PEscreve(const QString& texto, int coluna) { m_pf->PImprimeColuna(QString(), texto, coluna, false); }

// Loads up to 25 receivables of document "55" + order. A document due on its emission date prints
// "A VISTA", and each value is net of its discount. When PARAPDV's flag is N, only the order
// client's documents are kept.
void TImpressaoPedido::PCarregaParcelasReceber()
{
    m_parcelas.clear();
    Abre(QStringLiteral("qryAuxiliar"), QStringLiteral("select first 1 IMPRIMIRPARCELAFORMAPGTO as I from PARAPDV"), {});
    const bool porCliente = !Q(QStringLiteral("qryAuxiliar"))->IsEmpty() &&
                            Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("I")).AsString() == QLatin1String("N");
    QString sql = QStringLiteral("select * from DOCUREC where CODEMPRESA = :P1 and NUMDOCORIG = :P2");
    QVariantList v{m_empresa, k55 + m_pedido};
    if (porCliente) {
        sql += QStringLiteral(" and CODCLIENTE = :P3");
        v << Texto(QStringLiteral("PedidoC"), QStringLiteral("CODCLIENTE"));
    }
    Abre(QStringLiteral("qryAuxiliar"), sql, v);
    TQuery* q = Q(QStringLiteral("qryAuxiliar"));
    for (; !q->Eof() && m_parcelas.size() < 25; q->Next()) {
        const QDate venc = q->FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate();
        m_parcelas << TParcela{q->FieldByName(QStringLiteral("CODDOCTO")).AsString(),
                               q->FieldByName(QStringLiteral("DT_EMISSAO")).AsDate() == venc
                                   ? QStringLiteral("A VISTA")
                                   : venc.toString(QStringLiteral("dd/MM/yyyy")),
                               FFormataNumeroPicture(QStringLiteral("###,###,##0.00"),
                                                     q->FieldByName(QStringLiteral("VALORDOCTO")).AsFloat() -
                                                         q->FieldByName(QStringLiteral("VALORDESC")).AsFloat())};
    }
}

// Regenerates instalments from the payment term into the memory table, up to 25, then empties and
// closes it so the next page starts clean. The value used is the order total minus the exchange
// discount, and an instalment due on the movement date prints "A VISTA".
void TImpressaoPedido::PCarregaParcelasPrazo()
{
    auto* tmp = static_cast<TMemTable*>(Fonte(QStringLiteral("DocurecTmp")));
    if (!tmp->Active())
        tmp->Open();
    tmp->EmptyTable();
    TDadosParcelas d;
    d.Documento = k55 + m_pedido;
    d.Valor = Numero(QStringLiteral("PedidoC"), QStringLiteral("TOTALPEDIDO")) -
              Numero(QStringLiteral("PedidoC"), QStringLiteral("DESCONTOTROCA"));
    d.CodCliente = Texto(QStringLiteral("PedidoC"), QStringLiteral("CODCLIENTE"));
    d.Data = Fonte(QStringLiteral("PedidoC"))->FieldByName(QStringLiteral("DATAPEDIDO")).AsDate();
    d.CodPrazo = Texto(QStringLiteral("PedidoC"), QStringLiteral("CODPRAZO"));
    d.CodVendedor = Texto(QStringLiteral("PedidoC"), QStringLiteral("CODVENDEDOR"));
    Abre(QStringLiteral("qryAuxiliar"), QStringLiteral("select first 1 LIQUIDARDOCAVISTAREC as L from PARACAD"), {});
    if (!Q(QStringLiteral("qryAuxiliar"))->IsEmpty())
        d.LiquidarDocAVistaRec = Q(QStringLiteral("qryAuxiliar"))->FieldByName(QStringLiteral("L")).AsString();
    TQuery* condPag = Q(QStringLiteral("CondPag"));
    // The term's cursor is moved to its first row before it is handed to PGeraParcelas.
    condPag->First();
    PGeraParcelas(*condPag, *tmp, d);
    m_parcelas.clear();
    const QDate movimento = LoginContext().DataMovimentoData();
    for (tmp->First(); !tmp->Eof() && m_parcelas.size() < 25; tmp->Next()) {
        const QDate venc = tmp->FieldByName(QStringLiteral("Dt_Vencimento")).AsDate();
        m_parcelas << TParcela{tmp->FieldByName(QStringLiteral("CodDocto")).AsString(),
                               venc == movimento ? QStringLiteral("A VISTA") : venc.toString(QStringLiteral("dd/MM/yyyy")),
                               FFormataNumeroPicture(QStringLiteral("###,###,##0.00"),
                                                     tmp->FieldByName(QStringLiteral("ValorDocto")).AsFloat())};
    }
    tmp->EmptyTable();
    tmp->Close();
}

// Loads up to 100 cheques of the order. Text fields are cut to fixed widths (dates to 10
// characters), and missing columns are left empty.
void TImpressaoPedido::PCarregaCheques()
{
    m_cheques.clear();
    Abre(QStringLiteral("qryAuxiliar"), QStringLiteral("select * from PRETERC where CODEMPRESA = :P1 and NUMDOCORIG = :P2"),
         {m_empresa, k55 + m_pedido});
    TQuery* q = Q(QStringLiteral("qryAuxiliar"));
    auto t = [q](const char* c, int n) {
        TField* f = q->FindField(QString::fromLatin1(c));
        return f ? f->AsString().left(n) : QString();
    };
    for (; !q->Eof() && m_cheques.size() < 100; q->Next()) {
        TCheque c;
        c.DtEmissao = t("DT_EMISSAO", 10);
        c.DtEntrada = t("DT_ENTRADA", 10);
        c.CodCliente = t("CODCLIENTE", 8);
        c.CgcCpf = t("CGCCPF", 14);
        c.Sacado = t("SACADO", 45);
        c.CodBanco = t("CODBANCO", 4);
        c.NomeBanco = t("NOMEBANCO", 20);
        c.CodAgen = t("CODAGEN", 5);
        c.Conta = t("CONTA", 15);
        c.NumCheque = t("NUMCHEQUE", 10);
        c.VlrCheque = q->FieldByName(QStringLiteral("VLRCHEQUE")).AsFloat();
        m_cheques << c;
    }
}

// Loads up to 100 lines, each a convênio name and its value joined by " - ", with the value
// formatted to two decimals.
void TImpressaoPedido::PCarregaConvenios()
{
    m_convenios.clear();
    Abre(QStringLiteral("qryAuxiliar"),
         QStringLiteral("select c.NOME, v.VALOR from CONVENCEFAT v join PEDIDOC p on p.CODEMPRESA = v.CODEMPRESA and "
                        "p.TIPOPEDIDO = v.TIPOPEDIDO and p.CODPEDIDO = v.CODPEDIDO join CARTCON c on c.CODIGO = v.CONVENIO "
                        "where v.CODEMPRESA = :P1 and v.TIPOPEDIDO = '55' and v.CODPEDIDO = :P2"),
         {m_empresa, m_pedido});
    TQuery* q = Q(QStringLiteral("qryAuxiliar"));
    for (; !q->Eof() && m_convenios.size() < 100; q->Next())
        m_convenios << q->FieldByName(QStringLiteral("NOME")).AsString() + QStringLiteral(" - ") +
                           FFormataNumeroPicture(QStringLiteral("#,##0.00"), q->FieldByName(QStringLiteral("VALOR")).AsFloat());
}

// Prints one table-field layout row, advancing m_atual first so every early return still moves the
// page loop on. Rows limited to the first page are skipped afterwards. Last-page rows on other
// pages print nothing and only skip their blank lines when there are no footer items.
void TImpressaoPedido::PImprimeCampoTabela(int pagina)
{
    const TLinha& l = m_layout[m_atual++];
    if (l.SoPrimeira == QLatin1String("S") && !m_primeiraPagina)
        return;
    if (l.UltimaPagina == QLatin1String("S") && !FUltimaPagina(pagina)) {
        if (m_itensRodape <= 0 && l.Linha > 0)
            PPulaLinhas(l.Linha);
        return;
    }
    // An unknown source or key source stops the print with an exception naming the layout row.
    TDataSet* fonte = Fonte(l.Tabela);
    if (!fonte)
        throw Exception(QStringLiteral("Erro na tabulação de ") + l.Nome + QStringLiteral(": A tabela ") + l.Tabela +
                        QStringLiteral(" não foi encontrada!"));
    TDataSet* chave = Fonte(l.TabelaChave);
    if (!l.TabelaChave.trimmed().isEmpty() && !chave)
        throw Exception(QStringLiteral("Erro na tabulação de ") + l.Nome + QStringLiteral(": A tabela chave ") + l.TabelaChave +
                        QStringLiteral(" não foi encontrada!"));
    if (l.Tabela.trimmed().toUpper() == QLatin1String("ENCEFAT") && !m_temEncerramento)
        return;
    const QString mascara = l.Decimais != 0 ? MascaraDecimais(l.Decimais) : QString();
    QString valor;
    // With a key table, the source is searched for the key field's current value; no match leaves
    // the value empty, which prints as 0 when masked.
    if (!l.TabelaChave.trimmed().isEmpty()) {
        const QString k = chave->FieldByName(l.CampoChave).AsString();
        if (fonte->Locate(l.CampoChave, k))
            valor = fonte->FieldByName(l.Campo).AsString();
    } else {
        valor = fonte->FieldByName(l.Campo).AsString();
    }
    if (l.Campo == QLatin1String("CGCCPF")) {
        TDataSet* cli = Fonte(QStringLiteral("Cliente"));
        const bool fisica = cli->Active() && !cli->IsEmpty() && cli->FieldByName(QStringLiteral("PESSOA_FJ")).AsString() == QLatin1String("F");
        valor = FormataCgcCpf(valor, fisica);
    }
    // The text is cut before formatting. With a mask, the cut text is parsed back into a number,
    // formatted and right-aligned to Tamanho.
    valor = Corta(valor, l.Tamanho);
    if (!mascara.isEmpty()) {
        if (valor.isEmpty())
            valor = QStringLiteral("0");
        valor = TPrintFast::FFormataNumero(mascara, FLeNumeroImpressao(valor)).trimmed().rightJustified(l.Tamanho, QLatin1Char(' '));
    }
    // Linha is the number of lines to skip before printing, not an absolute row.
    if (l.Linha > 0)
        PPulaLinhas(l.Linha);
    if (!l.Rotulo.trimmed().isEmpty())
        valor = l.Rotulo.trimmed() + QLatin1Char(' ') + valor;
    PEscreve(valor, l.Coluna);
}

// A number as the print reads it back: "1.234,50", "1234,5" or "1234.5".
double FLeNumeroImpressao(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    // With a comma present, points are thousands separators, so "1.234,50" becomes "1234.50".
    // Without a comma the point is decimal, so "1.234" reads as 1.234.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Unreadable text throws instead of printing 0.
    if (!ok)
        throw Exception(QStringLiteral("'") + texto + QStringLiteral("' não é um valor numérico válido"));
    return v;
}
