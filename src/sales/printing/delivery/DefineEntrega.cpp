/*
 * Builds and saves the delivery plan of a sales document: TDefineEntrega turns the sold products
 * in TDadosEntrega into ENTREGAI rows, split by the product's lot limits or by truck unit, and
 * writes them under an ENTREGAC header. PCarregaEntrega reads an existing header or starts a new
 * one, fills the address and route, and then either loads the saved rows or reconciles the rows
 * already in memory with the sale; PGravaEntrega then updates or inserts the header and rewrites
 * the rows. Quantities are kept as formatted text in Itens but are summed and compared as integers
 * in ten-thousandths, so repeated edits do not drift. FTipoEntregaPadrao leaves the product it
 * read in m_produto, and its callers read that member right after calling it.
 */
#include "sales/printing/delivery/DefineEntrega.h"

#include "core/Excecoes.h"
#include "core/FormataMascara.h"
#include "core/LoginContext.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Rota.h"
#include "sales/printing/delivery/ControleEntrega.h"

#include <QTime>
#include <cmath>

namespace {

// The empty date-edit mask; PCarregaEntrega treats it like a blank date and falls back to the
// movement date.
const QString kSemData = QStringLiteral("  /  /    ");

// A blank picture falls back to three decimals, so every quantity text has a usable format.
QString Formato(const QString& formato) { return formato.trimmed().isEmpty() ? QStringLiteral("#,##0.000") : formato; }

qint64 DezMil(double v) { return qint64(std::llround(v * 10000.0)); }

// Runs a write step; any failure comes back under the step's own prefix.
template <class F>
void Passo(const QString& prefixo, F&& f)
{
    // Only Exception is caught and rewrapped; any other exception type passes through unchanged.
    // When steps are nested, as with PGravaLogCE inside the header steps, the message stacks both
    // prefixes, each on its own line, before the original text.
    try {
        f();
    } catch (const Exception& e) {
        throw Exception(prefixo + QLatin1Char('\n') + e.Message());
    }
}

} // namespace

// Keeps one entry per product code: a repeated code adds its quantity to the existing entry. The
// return value is the index of the entry that was changed or added.
int TListaProdutosEntrega::Adiciona(const TProdutoEntrega& item)
{
    for (int i = 0; i < m_itens.size(); ++i)
        if (m_itens[i].CodProd == item.CodProd) {
            m_itens[i].Quantidade += item.Quantidade;
            return i;
        }
    m_itens << item;
    return int(m_itens.size()) - 1;
}

// The returned pointer points into m_itens and is valid only until the list is next changed;
// nullptr means the product is not in the sale.
const TProdutoEntrega* TListaProdutosEntrega::Busca(const QString& codProd) const
{
    for (const TProdutoEntrega& p : m_itens)
        if (p.CodProd == codProd)
            return &p;
    return nullptr;
}

// Reads a quantity written with '.' for thousands and ',' for decimals: "1.234,5" becomes "1234.5"
// and then 12345000. Text that cannot be read as a number gives 0.
qint64 FQuantidadeDezMil(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return DezMil(t.toDouble());
}

// Inverse of FQuantidadeDezMil. For example, 25000 with the default picture is formatted as 2.5 to
// three decimals.
QString FQuantidadeTexto(qint64 dezMil, const QString& formato)
{
    return FFormataNumeroPicture(Formato(formato), double(dezMil) / 10000.0);
}

TDefineEntrega::TDefineEntrega(QObject* conexao) : m_conexao(conexao) {}

// Zero-fills the trimmed document number on the left to 8 characters ("123" becomes "00000123").
// Longer numbers are kept whole, not cut. Header inserts and updates use this form.
QString TDefineEntrega::DocumentoOito() const { return Documento.trimmed().rightJustified(8, QLatin1Char('0')); }

// Midnight of the expected date, read as dd/MM/yyyy; when the text is not a valid date, the
// session's movement date is used instead.
QDateTime TDefineEntrega::DataDasLinhas() const
{
    QDate d = QDate::fromString(DataPrevista, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = LoginContext().DataMovimentoData();
    return QDateTime(d, QTime(0, 0));
}

void TDefineEntrega::AdicionaLinha(const QString& codProd, const QString& descricao, const QString& tipo,
                                   const QString& quantidade, const QDateTime& data)
{
    TItemEntrega i;
    i.CodProd = codProd;
    i.Descricao = descricao;
    i.TipoEntrega = tipo;
    i.Quantidade = quantidade;
    i.DataPEntrega = data;
    Itens << i;
}

// Reloads m_produto from PRODUTO on every call, resetting it to empty values when the code is
// missing, so lot limits and truck unit are 0/empty for unknown products. The setting read by
// FUtilizaTipoProduto is cached in m_usaTipoProduto (-1 means not read yet).
QString TDefineEntrega::FTipoEntregaPadrao(const QString& codProd)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select UNIDADESAIDA, DESCRICAO, TIPOENTREGA, LIMINILOTEENTREGA, LIMFIMLOTEENTREGA from "
                                   "PRODUTO where CODPROD = :COD"));
    q.ParamByName(QStringLiteral("COD")).SetAsString(codProd);
    q.Open();
    m_produto = TProduto();
    if (!q.IsEmpty()) {
        m_produto.UnidadeSaida = q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString().trimmed();
        m_produto.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        m_produto.TipoEntrega = q.FieldByName(QStringLiteral("TIPOENTREGA")).AsString().trimmed();
        m_produto.LimIni = q.FieldByName(QStringLiteral("LIMINILOTEENTREGA")).AsFloat();
        m_produto.LimFim = q.FieldByName(QStringLiteral("LIMFIMLOTEENTREGA")).AsFloat();
    }
    QString t;
    if (m_usaTipoProduto < 0)
        m_usaTipoProduto = FUtilizaTipoProduto() ? 1 : 0;
    // When the setting is on, the product's own type is used; otherwise a positive freight makes
    // it "E". In every other case, including an empty product type, the result is "R".
    if (m_usaTipoProduto == 1)
        t = m_produto.TipoEntrega;
    else if (FreteTotal > 0)
        t = QStringLiteral("E");
    return t.isEmpty() ? QStringLiteral("R") : t;
}

// The date text is read as dd/MM/yyyy and falls back to the movement date. The limits are compared
// in ten-thousandths.
void TDefineEntrega::PDivideEmLotes(const QString& codProd, const QString& descricao, double limFim, double limIni,
                                    const QString& data, double quantidade, const QString& tipo)
{
    QDate d = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = LoginContext().DataMovimentoData();
    const QDateTime quando(d, QTime(0, 0));
    const qint64 total = DezMil(quantidade);
    // A quantity below the lower limit becomes a single "R" row whatever type was passed; e.g.
    // limIni 5 with quantity 3 gives one row of 3 of type "R".
    if (total < DezMil(limIni)) {
        AdicionaLinha(codProd, descricao, QStringLiteral("R"), FQuantidadeTexto(total, FormatoQuantidade), quando);
        return;
    }
    const QString t = tipo.isEmpty() ? QStringLiteral("E") : tipo;
    const qint64 lote = DezMil(limFim);
    // Without a lot size the whole quantity is one row.
    if (lote <= 0) {
        AdicionaLinha(codProd, descricao, t, FQuantidadeTexto(total, FormatoQuantidade), quando);
        return;
    }
    // Cuts the total into lot-sized rows, with the remainder in the last row: quantity 25 with
    // limFim 10 gives rows of 10, 10 and 5, all of type t.
    qint64 resto = total;
    while (resto > 0) {
        const qint64 q = qMin(lote, resto);
        AdicionaLinha(codProd, descricao, t, FQuantidadeTexto(q, FormatoQuantidade), quando);
        resto -= q;
    }
}

// Counts down in whole units, so a fraction adds one more row: 2.5 (25000) gives three rows of
// "1,000". These rows then sum to 3 units rather than 2.5.
void TDefineEntrega::PLinhasCaminhao(const QString& codProd, const QString& descricao, qint64 dezMil, const QDateTime& data)
{
    // Each unit (or its fraction) of a truck-load product is its own row.
    for (qint64 n = dezMil; n > 0; n -= 10000)
        AdicionaLinha(codProd, descricao, QStringLiteral("E"), QStringLiteral("1,000"), data);
}

// Each product's type and m_produto come from FTipoEntregaPadrao, which must run before the truck
// and lot checks. The truck unit is read once per call; an empty setting turns truck splitting
// off.
void TDefineEntrega::PConstroiDosProdutos(const TDadosEntrega& dados)
{
    QString caminhao;
    PBuscaUnidadeCaminhao(caminhao);
    for (int i = 0; i < dados.Produtos.Count(); ++i) {
        const TProdutoEntrega& p = dados.Produtos.GetItem(i);
        const QString t = FTipoEntregaPadrao(p.CodProd);
        const bool doCaminhao = !caminhao.isEmpty() && m_produto.UnidadeSaida == caminhao;
        const bool emLotes = m_produto.LimIni + m_produto.LimFim > 0;
        // Lot rows take the description from PRODUTO and the date from the DataPrevista text. The
        // other paths use the sale's description and DataDasLinhas. Truck products are never split
        // by lot.
        if (emLotes && !doCaminhao) {
            PDivideEmLotes(p.CodProd, m_produto.Descricao, m_produto.LimFim, m_produto.LimIni, DataPrevista, p.Quantidade, t);
            continue;
        }
        if (!doCaminhao)
            AdicionaLinha(p.CodProd, p.Descricao, t, FQuantidadeTexto(DezMil(p.Quantidade), FormatoQuantidade), DataDasLinhas());
        else
            PLinhasCaminhao(p.CodProd, p.Descricao, DezMil(p.Quantidade), DataDasLinhas());
    }
}

// Sum in ten-thousandths of all rows of one product; 0 when it has no row.
qint64 TDefineEntrega::FQtdeNaEntrega(const QString& codProd) const
{
    qint64 s = 0;
    for (const TItemEntrega& i : Itens)
        if (i.CodProd == codProd)
            s += FQuantidadeDezMil(i.Quantidade);
    return s;
}

// Brings existing rows in line with the sale without discarding edits to rows whose quantity still
// fits. The difference d is the sold quantity minus what the rows already hold.
void TDefineEntrega::PAjustaItensVenda(const TDadosEntrega& dados)
{
    // Rows of products no longer sold go.
    for (int i = int(Itens.size()) - 1; i >= 0; --i)
        if (!dados.Produtos.Busca(Itens[i].CodProd))
            Itens.removeAt(i);
    QString caminhao;
    PBuscaUnidadeCaminhao(caminhao);
    for (int k = 0; k < dados.Produtos.Count(); ++k) {
        const TProdutoEntrega& p = dados.Produtos.GetItem(k);
        const qint64 d = DezMil(p.Quantidade) - FQtdeNaEntrega(p.CodProd);
        const QString t = FTipoEntregaPadrao(p.CodProd);
        const bool doCaminhao = !caminhao.isEmpty() && m_produto.UnidadeSaida == caminhao;
        // Lot products are always rebuilt from scratch, because their rows must keep the lot
        // sizes. Edits to those rows are lost.
        if (m_produto.LimIni + m_produto.LimFim > 0) {
            for (int i = int(Itens.size()) - 1; i >= 0; --i)
                if (Itens[i].CodProd == p.CodProd)
                    Itens.removeAt(i);
            PDivideEmLotes(p.CodProd, m_produto.Descricao, m_produto.LimFim, m_produto.LimIni,
                           DataDasLinhas().toString(QStringLiteral("dd/MM/yyyy")), p.Quantidade, t);
            continue;
        }
        if (d > 0 && !doCaminhao) {
            AdicionaLinha(p.CodProd, p.Descricao, t, FQuantidadeTexto(d, FormatoQuantidade), DataDasLinhas());
        } else if (d > 0) {
            PLinhasCaminhao(p.CodProd, p.Descricao, d, DataDasLinhas());
        } else if (d < 0) {
            qint64 m = -d;
            // The index is not advanced after removeAt, because the next row moves into position
            // i.
            for (int i = 0; i < Itens.size() && m > 0;) {
                if (Itens[i].CodProd != p.CodProd) {
                    ++i;
                    continue;
                }
                const qint64 r = FQuantidadeDezMil(Itens[i].Quantidade);
                if (r > m) {
                    Itens[i].Quantidade = FQuantidadeTexto(r - m, FormatoQuantidade);
                    m = 0;
                } else {
                    m -= r;
                    Itens.removeAt(i);
                }
            }
        }
    }
}

// No rows means nothing to compare, so the result is false. A product whose rows sum to 0 counts
// as divergent.
bool TDefineEntrega::FEntregaDivergente(const TDadosEntrega& dados) const
{
    if (Itens.isEmpty())
        return false;
    for (int k = 0; k < dados.Produtos.Count(); ++k) {
        const TProdutoEntrega& p = dados.Produtos.GetItem(k);
        // Example at 3 decimals: a sold 2.5 gives 2500, and rows summing to 25000 ten-thousandths
        // give 2500 too, so they match.
        const qint64 soma = FQtdeNaEntrega(p.CodProd);
        // Compared at 3 decimals.
        if (std::llround(p.Quantidade * 1000.0) != std::llround(double(soma) / 10.0) || soma == 0)
            return true;
    }
    // A row whose product is no longer sold also makes the delivery divergent.
    for (const TItemEntrega& i : Itens)
        if (!dados.Produtos.Busca(i.CodProd))
            return true;
    return false;
}

// Rows of type 'D' are left out of the load; they are the exchange rows written by
// PGravaItemTroca. Quantities are rounded to ten-thousandths and then formatted. The company comes
// from the login, not from dados. Returns whether any row was found, but the rows are reconciled
// with the sale in either case.
bool TDefineEntrega::FCarregaItensEntrega(const TDadosEntrega& dados)
{
    // The few rows of the header are sorted: ordered by the bare key, the
    // engine walks the whole primary key of ENTREGAI in its order instead
    // (a year of deliveries' worth of index pages on every load).
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select i.CODPROD, i.TIPOENTREGA, i.QUANTIDADE, i.DATAPENTREGA, i.OBSERVACAO, p.DESCRICAO, "
                                   "i.FILIALRETIRADA, i.STATUS from ENTREGAI i left join PRODUTO p on p.CODPROD = i.CODPROD "
                                   "where i.IDENTREGAC = :ID and i.CODEMPRESA = :EMP and coalesce(i.TIPOENTREGA, '') <> 'D' "
                                   "order by i.IDENTREGAI + 0"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(IdEntregaC);
    q.ParamByName(QStringLiteral("EMP")).SetAsString(LoginContext().CodEmpresa);
    q.Open();
    const bool achou = !q.IsEmpty();
    for (; !q.Eof(); q.Next()) {
        TItemEntrega i;
        i.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString();
        i.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        i.TipoEntrega = q.FieldByName(QStringLiteral("TIPOENTREGA")).AsString();
        i.Quantidade = FQuantidadeTexto(DezMil(q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()), FormatoQuantidade);
        i.DataPEntrega = q.FieldByName(QStringLiteral("DATAPENTREGA")).AsDateTime();
        i.Observacao = q.FieldByName(QStringLiteral("OBSERVACAO")).AsString();
        i.FilialRetirada = q.FieldByName(QStringLiteral("FILIALRETIRADA")).AsString();
        i.Status = q.FieldByName(QStringLiteral("STATUS")).AsString();
        // Rows with no status get no description.
        if (!i.Status.isEmpty())
            i.DescStatus = DescricaoStatusCE(i.Status);
        Itens << i;
    }
    // In rebuild mode the loaded rows are discarded, so PAjustaItensVenda builds every row again
    // from the sale.
    if (RemontaEntrega)
        Itens.clear();
    PAjustaItensVenda(dados);
    return achou;
}

// The delivery address is tried first; when the customer exists but that address is blank, the
// main address is read instead. An unknown customer leaves every field as it is.
void TDefineEntrega::PBuscaEnderecoCliente(const QString& codCliente)
{
    auto le = [&](bool entrega) {
        auto q = std::make_unique<TQueryBdeDbExpress>(m_conexao);
        q->SQL().SetText(entrega ? QStringLiteral("select c.CODCLIENTE, c.NOME, c.CODROTA, r.NOMEROTA, c.ENDERECOENT as ENDERECO, "
                                                  "c.BAIRROENT as BAIRRO, c.CEPENT as CEP, c.ESTADOENT as ESTADO, c.CODCIDADEENT "
                                                  "as CODCIDADE from CLIENTE c left join ROTAS r on r.CODROTA = c.CODROTA "
                                                  "where c.CODCLIENTE = :COD")
                                 : QStringLiteral("select c.CODCLIENTE, c.NOME, c.CODROTA, r.NOMEROTA, c.ENDERECO, c.BAIRRO, "
                                                  "c.CEP, c.ESTADO, c.CODCIDADE from CLIENTE c left join ROTAS r on "
                                                  "r.CODROTA = c.CODROTA where c.CODCLIENTE = :COD"));
        q->ParamByName(QStringLiteral("COD")).SetAsString(codCliente);
        q->Open();
        return q;
    };
    auto q = le(true);
    if (!q->IsEmpty() && q->FieldByName(QStringLiteral("ENDERECO")).AsString().trimmed().isEmpty())
        q = le(false);
    if (q->IsEmpty())
        return;
    // Address and route are filled only when still empty, so an address already set by the screen
    // or the header is kept. Code and name are always overwritten, in upper case.
    if (Endereco.isEmpty()) {
        Endereco = q->FieldByName(QStringLiteral("ENDERECO")).AsString();
        Bairro = q->FieldByName(QStringLiteral("BAIRRO")).AsString();
        CodCidade = q->FieldByName(QStringLiteral("CODCIDADE")).AsString();
        Estado = q->FieldByName(QStringLiteral("ESTADO")).AsString();
        Cep = q->FieldByName(QStringLiteral("CEP")).AsString();
    }
    CodCliente = q->FieldByName(QStringLiteral("CODCLIENTE")).AsString().toUpper();
    NomeCliente = q->FieldByName(QStringLiteral("NOME")).AsString().toUpper();
    if (CodRota.isEmpty()) {
        CodRota = q->FieldByName(QStringLiteral("CODROTA")).AsString().toUpper();
        NomeRota = q->FieldByName(QStringLiteral("NOMEROTA")).AsString().toUpper();
    }
}

// Must run before PGravaEntrega. Resets the product-type cache so the setting is read again for
// each load.
void TDefineEntrega::PCarregaEntrega(const TDadosEntrega& dados, const QString& orcamento, const QString& filialOrc)
{
    m_usaTipoProduto = -1;
    QString doc = dados.Documento, tipo = dados.Tipo, emp = dados.CodEmpresa;
    // Picks whose header to read. A budget number and branch together give type "99" at that
    // branch. Otherwise an imported budget gives type "55" at the sale's company. Otherwise the
    // document itself is read.
    if (!orcamento.isEmpty() && !filialOrc.isEmpty()) {
        doc = orcamento;
        tipo = QStringLiteral("99");
        emp = filialOrc;
    } else if (!dados.OrcamentoImportado.isEmpty()) {
        doc = dados.OrcamentoImportado;
        tipo = QStringLiteral("55");
    }
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select IDENTREGAC, CODCLIENTE, CODROTA, DOCUMENTO, TIPO, ENDERECO, BAIRRO, CODCIDADE, "
                                   "ESTADO, CEP, OBSCOMPRA from ENTREGAC where DOCUMENTO = :DOC and TIPO = :TIPO and "
                                   "CODEMPRESA = :EMP"));
    q.ParamByName(QStringLiteral("DOC")).SetAsString(doc);
    q.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo);
    q.ParamByName(QStringLiteral("EMP")).SetAsString(emp);
    q.Open();

    RemontaEntrega = false;
    // Rebuild mode applies only to type "99" documents with REMONTADEFINEENTREGA "S". It compares
    // the rows already in memory with the sale, so an empty Itens never triggers it.
    if (dados.Tipo == QLatin1String("99")) {
        QString remonta;
        PBuscaParamEntrega(QStringLiteral("REMONTADEFINEENTREGA"), remonta);
        if (remonta == QLatin1String("S") && FEntregaDivergente(dados)) {
            RemontaEntrega = true;
            Itens.clear();
        }
    }
    DataPrevista = dados.DataPEntrega.trimmed().isEmpty() || dados.DataPEntrega == kSemData
                       ? LoginContext().DataMovimento
                       : dados.DataPEntrega;
    FormatoQuantidade = dados.FormatoQuantidade;
    Operacao = dados.Operacao;
    auto esqueceEndereco = [this] {
        Endereco.clear();
        Bairro.clear();
        CodCidade.clear();
        Estado.clear();
        Cep.clear();
        CodRota.clear();
        NomeRota.clear();
    };
    // No header: the delivery is new. The address is dropped when the customer changed; rows are
    // built from the sale when none exist, otherwise the rows in memory are adjusted.
    if (q.IsEmpty()) {
        Documento = dados.Documento;
        TipoDocumento = dados.Tipo;
        if (CodCliente != dados.CodCliente)
            esqueceEndereco();
        PBuscaEnderecoCliente(dados.CodCliente);
        if (Itens.isEmpty())
            PConstroiDosProdutos(dados);
        else
            PAjustaItensVenda(dados);
        EntregaExistente = false;
        return;
    }
    // OBSCOMPRA is stored with one note per line; blank lines are dropped here and do not come
    // back on save.
    ObsCompra = q.FieldByName(QStringLiteral("OBSCOMPRA")).AsString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With a budget passed and an imported budget in the sale, the header's rows are used under
    // the sale's own document and type.
    if ((!orcamento.isEmpty() || !filialOrc.isEmpty()) && !dados.OrcamentoImportado.isEmpty()) {
        Documento = dados.Documento;
        TipoDocumento = dados.Tipo;
    } else {
        Documento = q.FieldByName(QStringLiteral("DOCUMENTO")).AsString();
        TipoDocumento = q.FieldByName(QStringLiteral("TIPO")).AsString();
    }
    IdEntregaC = q.FieldByName(QStringLiteral("IDENTREGAC")).AsInteger();
    if (CodCliente != dados.CodCliente)
        esqueceEndereco();
    // The header's address and route are used only when the header belongs to the same customer
    // and no address is set yet. The route name is looked up separately by the route code.
    if (q.FieldByName(QStringLiteral("CODCLIENTE")).AsString() == dados.CodCliente && Endereco.isEmpty()) {
        Endereco = q.FieldByName(QStringLiteral("ENDERECO")).AsString();
        Bairro = q.FieldByName(QStringLiteral("BAIRRO")).AsString();
        CodCidade = q.FieldByName(QStringLiteral("CODCIDADE")).AsString();
        Estado = q.FieldByName(QStringLiteral("ESTADO")).AsString();
        Cep = q.FieldByName(QStringLiteral("CEP")).AsString();
        CodRota = q.FieldByName(QStringLiteral("CODROTA")).AsString();
        TQueryBdeDbExpress r(m_conexao);
        r.SQL().SetText(Entidades::Rota::SqlNomeRotaPorCodRota());
        r.ParamByName(QStringLiteral("COD")).SetAsString(CodRota);
        r.Open();
        NomeRota = r.IsEmpty() ? QString() : r.FieldByName(QStringLiteral("NOMEROTA")).AsString();
    }
    PBuscaEnderecoCliente(dados.CodCliente);
    // Whenever a budget number is passed, saving inserts a new header instead of updating the one
    // that was read.
    EntregaExistente = orcamento.isEmpty();
    if (Itens.isEmpty())
        FCarregaItensEntrega(dados);
    else
        PAjustaItensVenda(dados);
}

// An existing delivery with any row already in delivery is refused before anything is written. The
// header insert comes before the row inserts because it is what assigns IdEntregaC.
void TDefineEntrega::PGravaEntrega()
{
    if (EntregaExistente) {
        if (FItensEmEntrega(IdEntregaC, LoginContext().CodEmpresa))
            throw Exception(QStringLiteral("Existem itens entregues neste documento."));
        // Exchange rows are never loaded, so they stay as they are.
        Passo(QStringLiteral("Ocorreu um erro durante a exclusão dos itens da entrega:"), [&] {
            TQueryBdeDbExpress q(m_conexao);
            q.SQL().SetText(QStringLiteral("delete from ENTREGAI where IDENTREGAC = :ID and CODEMPRESA = :EMP and "
                                           "coalesce(TIPOENTREGA, '') <> 'D'"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(IdEntregaC);
            q.ParamByName(QStringLiteral("EMP")).SetAsString(LoginContext().CodEmpresa);
            q.ExecSQL();
        });
        PAlteraEntregaC();
    } else {
        PIncluiEntregaC();
    }
    PIncluiItensEntrega();
    // Rows are cleared after a successful save so the next PCarregaEntrega loads them again from
    // the database.
    Itens.clear();
}

void TDefineEntrega::PIncluiEntregaC()
{
    Passo(QStringLiteral("Ocorreu um erro durante a Inclusão da EntregaC:"), [&] {
        // The new id is kept in IdEntregaC, and PIncluiItensEntrega uses it for every row.
        IdEntregaC = ProximoIdEntregaC();
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("insert into ENTREGAC (CODEMPRESA, IDENTREGAC, DOCUMENTO, TIPO, CODCLIENTE, CODROTA, "
                                       "ENDERECO, BAIRRO, CODCIDADE, ESTADO, CEP, OBSCOMPRA, FRETETOTAL) values (:EMP, :ID, "
                                       ":DOC, :TIPO, :CLI, :ROTA, :END, :BAI, :CID, :UF, :CEP, :OBS, :FRETE)"));
        q.ParamByName(QStringLiteral("EMP")).SetAsString(LoginContext().CodEmpresa);
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(IdEntregaC);
        q.ParamByName(QStringLiteral("DOC")).SetAsString(DocumentoOito());
        q.ParamByName(QStringLiteral("TIPO")).SetAsString(TipoDocumento);
        q.ParamByName(QStringLiteral("CLI")).SetAsString(CodCliente);
        q.ParamByName(QStringLiteral("ROTA")).SetAsString(CodRota);
        q.ParamByName(QStringLiteral("END")).SetAsString(Endereco);
        q.ParamByName(QStringLiteral("BAI")).SetAsString(Bairro);
        q.ParamByName(QStringLiteral("CID")).SetAsString(CodCidade);
        q.ParamByName(QStringLiteral("UF")).SetAsString(Estado);
        q.ParamByName(QStringLiteral("CEP")).SetAsString(Cep);
        // The notes are joined with newlines, the same separator PCarregaEntrega splits on.
        q.ParamByName(QStringLiteral("OBS")).SetAsString(ObsCompra.join(QLatin1Char('\n')));
        q.ParamByName(QStringLiteral("FRETE")).SetAsFloat(FreteTotal);
        q.ExecSQL();
        PGravaLogCE();
    });
}

void TDefineEntrega::PAlteraEntregaC()
{
    Passo(QStringLiteral("Ocorreu um erro durante a atualização do cliente:"), [&] {
        bool temCompra = false;
        for (const TItemEntrega& i : Itens)
            temCompra = temCompra || i.TipoEntrega == QLatin1String("C");
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("update ENTREGAC set CODCLIENTE = :CLI, CODROTA = :ROTA, ENDERECO = :END, BAIRRO = :BAI, "
                                       "CODCIDADE = :CID, ESTADO = :UF, FRETETOTAL = :FRETE, OBSCOMPRA = :OBS, CEP = :CEP "
                                       "where IDENTREGAC = :ID and CODEMPRESA = :EMP and DOCUMENTO = :DOC and TIPO = :TIPO"));
        q.ParamByName(QStringLiteral("CLI")).SetAsString(CodCliente);
        q.ParamByName(QStringLiteral("ROTA")).SetAsString(CodRota);
        q.ParamByName(QStringLiteral("END")).SetAsString(Endereco);
        q.ParamByName(QStringLiteral("BAI")).SetAsString(Bairro);
        q.ParamByName(QStringLiteral("CID")).SetAsString(CodCidade);
        q.ParamByName(QStringLiteral("UF")).SetAsString(Estado);
        q.ParamByName(QStringLiteral("FRETE")).SetAsFloat(FreteTotal);
        // The purchase note is kept only while a row is of type "C".
        if (temCompra)
            q.ParamByName(QStringLiteral("OBS")).SetAsString(ObsCompra.join(QLatin1Char('\n')));
        else
            q.ParamByName(QStringLiteral("OBS")).Clear();
        q.ParamByName(QStringLiteral("CEP")).SetAsString(Cep);
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(IdEntregaC);
        q.ParamByName(QStringLiteral("EMP")).SetAsString(LoginContext().CodEmpresa);
        q.ParamByName(QStringLiteral("DOC")).SetAsString(DocumentoOito());
        q.ParamByName(QStringLiteral("TIPO")).SetAsString(TipoDocumento);
        q.ExecSQL();
        PGravaLogCE();
    });
}

// Rows with a blank product code are skipped. Each row takes a new id from ProximoIdEntregaI, and
// its quantity text is read back into a number through ten-thousandths.
void TDefineEntrega::PIncluiItensEntrega()
{
    Passo(QStringLiteral("Ocorreu um erro durante a inclusão no EntregaI:"), [&] {
        TQueryBdeDbExpress q(m_conexao);
        for (const TItemEntrega& i : Itens) {
            if (i.CodProd.trimmed().isEmpty())
                continue;
            const QString tipo = i.TipoEntrega.isEmpty() ? QStringLiteral("R") : i.TipoEntrega;
            q.SQL().SetText(QStringLiteral("insert into ENTREGAI (IDENTREGAC, IDENTREGAI, CODPROD, TIPOENTREGA, QUANTIDADE, "
                                           "DATAPENTREGA, OBSERVACAO, FILIALRETIRADA, AUTORIZATIPOL, CODEMPRESA) values (:IDC, "
                                           ":IDI, :PROD, :TIPO, :QTD, :DATA, :OBS, :FILIAL, :AUT, :EMP)"));
            q.ParamByName(QStringLiteral("IDC")).SetAsInteger(IdEntregaC);
            q.ParamByName(QStringLiteral("IDI")).SetAsInteger(ProximoIdEntregaI());
            q.ParamByName(QStringLiteral("PROD")).SetAsString(i.CodProd);
            q.ParamByName(QStringLiteral("TIPO")).SetAsString(tipo);
            q.ParamByName(QStringLiteral("QTD")).SetAsFloat(double(FQuantidadeDezMil(i.Quantidade)) / 10000.0);
            q.ParamByName(QStringLiteral("DATA")).SetAsDateTime(i.DataPEntrega);
            q.ParamByName(QStringLiteral("OBS")).SetAsString(i.Observacao);
            q.ParamByName(QStringLiteral("FILIAL")).SetAsString(i.FilialRetirada);
            // Only rows of type "L" are written with "*" in AUTORIZATIPOL; every other type gets
            // an empty value.
            q.ParamByName(QStringLiteral("AUT")).SetAsString(tipo == QLatin1String("L") ? QStringLiteral("*") : QString());
            q.ParamByName(QStringLiteral("EMP")).SetAsString(LoginContext().CodEmpresa);
            q.ExecSQL();
        }
    });
}

// Runs inside the header insert or update. Log is emptied only after every entry was written, so a
// failure keeps the entries for the next attempt.
void TDefineEntrega::PGravaLogCE()
{
    Passo(QStringLiteral("Ocorreu um erro durante a Inclusão dos logs do Define Entrega:"), [&] {
        TQueryBdeDbExpress q(m_conexao);
        for (const TLogEntrega& l : Log) {
            q.SQL().SetText(QStringLiteral("insert into LOGCE (DATA, HORA, USUARIO, ROTINA, DOCUMENTO, PRODUTO, HISTORICO) "
                                           "values (:DATA, :HORA, :USU, :ROT, :DOC, :PROD, :HIST)"));
            q.ParamByName(QStringLiteral("DATA")).SetAsDateTime(l.Data);
            q.ParamByName(QStringLiteral("HORA")).SetAsString(l.Hora);
            q.ParamByName(QStringLiteral("USU")).SetAsString(l.Usuario);
            q.ParamByName(QStringLiteral("ROT")).SetAsString(l.Rotina);
            q.ParamByName(QStringLiteral("DOC")).SetAsString(l.Documento);
            q.ParamByName(QStringLiteral("PROD")).SetAsString(l.Produto);
            q.ParamByName(QStringLiteral("HIST")).SetAsString(l.Historico);
            q.ExecSQL();
        }
        Log.clear();
    });
}

// Writes nothing unless some PARAMENTREGA row has INCLUIITEMDETROCA = 'S'. The row is of type 'D'
// with status '13', dated today by the system clock rather than the movement date. Because 'D'
// rows are neither loaded nor deleted by PGravaEntrega, such rows survive later saves of the same
// delivery.
void TDefineEntrega::PGravaItemTroca(int idEntregaC, const QString& codProd, double quantidade)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select first 1 INCLUIITEMDETROCA from PARAMENTREGA where INCLUIITEMDETROCA = 'S'"));
    q.Open();
    if (q.IsEmpty())
        return;
    Passo(QStringLiteral("Ocorreu um erro durante a inclusão dos Itens de Entrega:"), [&] {
        const QDate hoje = QDate::currentDate();
        q.SQL().SetText(QStringLiteral("insert into ENTREGAI (IDENTREGAC, IDENTREGAI, CODPROD, TIPOENTREGA, QUANTIDADE, "
                                       "DATAPENTREGA, HORAINICIOSTATUS, DATAINICIOSTATUS, STATUS, CODEMPRESA) values (:IDC, "
                                       ":IDI, :PROD, 'D', :QTD, :DATA, :HORA, :DATA2, '13', :EMP)"));
        q.ParamByName(QStringLiteral("IDC")).SetAsInteger(idEntregaC);
        q.ParamByName(QStringLiteral("IDI")).SetAsInteger(ProximoIdEntregaI());
        q.ParamByName(QStringLiteral("PROD")).SetAsString(codProd);
        q.ParamByName(QStringLiteral("QTD")).SetAsFloat(quantidade);
        q.ParamByName(QStringLiteral("DATA")).SetAsDate(hoje);
        q.ParamByName(QStringLiteral("HORA")).SetAsString(QTime::currentTime().toString(QStringLiteral("HH:mm")));
        q.ParamByName(QStringLiteral("DATA2")).SetAsDate(hoje);
        q.ParamByName(QStringLiteral("EMP")).SetAsString(LoginContext().CodEmpresa);
        q.ExecSQL();
    });
}
