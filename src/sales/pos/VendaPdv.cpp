/*
 * Holds the line logic of the point-of-sale grid: Linhas are rows of text cells, and Linha and
 * Coluna form the cursor. TeclaEnter sends the cursor's column to EnterCodigo, EnterDescricao,
 * EnterGrade, EnterQtde or EnterPreco. Each of these checks the cell, loads the product row into
 * m_produto, fills prices and either moves the column on or ends the line through PTermina.
 * Database reads go through Valor and ExisteLinha. While a TEscopoTecla is alive, identical reads
 * are cached for that key press. Dialogs and searches are reached through optional callbacks, and
 * each is tested before it is called.
 */
#include "sales/pos/VendaPdv.h"
#include "sales/pos/VendaPdvComum.h"

#include "sales/items/balanca/EtiquetaBalanca.h"
#include "sales/pos/ChecagensClientePdv.h"
#include "sales/pos/ConsultasTelaPdv.h"
#include "sales/pos/CreditoClientePdv.h"
#include "sales/pos/OrcamentoVendaPdv.h"
#include "sales/pos/ParametrosPdv.h"

#include "core/EstoqueMvGeral.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/RegrasEstoque.h"
#include "core/consultas/ConsultasCadastros.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/ErrosBanco.h"
#include "core/Excecoes.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/entidades/Produto.h"
#include "core/entidades/ProdutoGrade.h"
#include "core/entidades/TabelaPdv.h"
#include "core/entidades/Vendedor.h"
#include "core/pesquisa/LocalizaProduto.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

using namespace pdv;

namespace {

// Function-local static shared by every sale. DefineSenhaCancelamento replaces it, and when it is
// set, TeclaDelete asks it instead of ChecaSenhaCancel.
TSenhaCancelamento& SenhaCancel()
{
    static TSenhaCancelamento s;
    return s;
}

// Counts the characters after the last '.': "###,##0.00" has its '.' at 7 of 10, so 2 decimals. A
// mask without '.' gives 0.
int DecimaisMascara(const QString& mascara)
{
    const int p = mascara.lastIndexOf(QLatin1Char('.'));
    return p < 0 ? 0 : int(mascara.size()) - p - 1;
}

} // namespace

// Answers false when no Perguntas handler is attached.
bool TVendaPdv::FLiberaSenha(const QString& tipoLiberacao)
{
    return Perguntas && Perguntas->FLiberaSenha(tipoLiberacao);
}

// Hands back the check it replaced, so a caller can put it back.
TSenhaCancelamento DefineSenhaCancelamento(TSenhaCancelamento senha)
{
    TSenhaCancelamento anterior = SenhaCancel();
    SenhaCancel() = std::move(senha);
    return anterior;
}

// Starts with one empty row. The code keeps at least one row: see LimpaLinhas, TeclaDelete and
// PCompactaGrid.
TVendaPdv::TVendaPdv(TConexao* conexao, TParametrosPdv& parametros)
    : m_conexao(conexao), m_par(parametros), m_busca(std::make_unique<TQuery>())
{
    m_busca->setObjectName(QStringLiteral("ProdutoBusca"));
    m_busca->SetConnection(conexao);
    Linhas.resize(1);
}

TVendaPdv::~TVendaPdv() = default;

// ---- Database helpers ------------------------------------------------------

QVariant TVendaPdv::Valor(const QString& sql, const QVariantList& p)
{
    // Inside a key scope the read goes through LeNaTecla's cache, so the same sql with the same
    // parameters is run once per key press. Parameters are bound by position, in the order of p.
    if (m_escopoTecla > 0)
        return LeNaTecla(sql, p).valor;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    // No row gives an invalid QVariant, which callers read as 0 or empty.
    return q.IsEmpty() ? QVariant() : q.DataSet()->Fields(0).Value();
}

bool TVendaPdv::ExisteLinha(const QString& sql, const QVariantList& p)
{
    if (m_escopoTecla > 0)
        return LeNaTecla(sql, p).existe;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    return !q.IsEmpty();
}

// The scope counter nests. Only when the outermost scope ends (the counter reaches 0) are the
// caches dropped, so a handler that calls TeclaEnter again shares them.
TVendaPdv::TEscopoTecla::~TEscopoTecla()
{
    if (--m_v.m_escopoTecla == 0)
        m_v.EsqueceTecla();
}

// Clearing m_produtoTecla also stops CampoProduto from answering out of m_produto.
void TVendaPdv::EsqueceTecla()
{
    m_lidosTecla.clear();
    m_compProdTecla.clear();
    m_precoEspecialTecla.clear();
    m_produtoTecla.clear();
}

// One entry stores both whether a row exists and its first column. Valor and ExisteLinha on the
// same sql and parameters therefore share a single query.
const TVendaPdv::TLidoNaTecla& TVendaPdv::LeNaTecla(const QString& sql, const QVariantList& p)
{
    const QString chave = ChaveLeitura(sql, p);
    auto it = m_lidosTecla.constFind(chave);
    if (it != m_lidosTecla.cend())
        return *it;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(sql);
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    TLidoNaTecla lido;
    lido.existe = !q.IsEmpty();
    if (lido.existe)
        lido.valor = q.DataSet()->Fields(0).Value();
    return *m_lidosTecla.insert(chave, lido);
}

// The loaded product row is used only inside a key scope, only for the same trimmed code and only
// if it holds the column. Otherwise a one-column query by code is run.
QVariant TVendaPdv::CampoProduto(const QString& codigo, const char* coluna)
{
    const QString nome = QLatin1String(coluna);
    if (m_escopoTecla > 0 && !m_produtoTecla.isEmpty() && m_produtoTecla == codigo.trimmed() && m_produto.contains(nome))
        return m_produto.value(nome);
    return Valor(Entidades::Produto::SqlCampoPorCodProdCurto().arg(nome), {codigo});
}

// Both read the row loaded by FMontaSqlProduto; a missing column gives an empty text or 0.
QString TVendaPdv::P(const char* coluna) const { return m_produto.value(QLatin1String(coluna)).toString().trimmed(); }
double TVendaPdv::PF(const char* coluna) const { return m_produto.value(QLatin1String(coluna)).toDouble(); }

// ---- Masks -----------------------------------------------------------------

void TVendaPdv::CopiaMascaras()
{
    // Unconfigured masks fall back to two decimals for price and three for quantity; the decimal
    // counts come from the masks.
    MascPreco = m_par.Fat(QStringLiteral("MASCPRECO"));
    MascQuant = m_par.Fat(QStringLiteral("MASCQUANT"));
    if (MascPreco.isEmpty())
        MascPreco = QStringLiteral("###,##0.00");
    if (MascQuant.isEmpty())
        MascQuant = QStringLiteral("###,##0.000");
    DecimaisPreco = DecimaisMascara(MascPreco);
    DecimaisQuant = DecimaisMascara(MascQuant);
    NaoInsereFrete = Sim(m_par.Fat(QStringLiteral("NAOINSEREFRETE")));
}

void TVendaPdv::CarregaUsuariosAltPreco()
{
    // Every name must be followed by "/": a text after the last "/" is not taken.
    UsuariosAltPreco.clear();
    // "ANA/JOAO/" splits into ANA, JOAO and an empty piece, and the empty piece is dropped. An
    // empty parameter leaves no names. Names are upper-cased, as FUsuarioAltPreco compares them.
    QStringList partes = m_par.Fat(QStringLiteral("USUARIOALTPRECO")).toUpper().split(QLatin1Char('/'));
    partes.removeLast();
    for (const QString& n : partes)
        UsuariosAltPreco << n.trimmed();
}

void TVendaPdv::CarregaMaxItens()
{
    const QVariant v = Valor(Entidades::TabelaPdv::SqlTamanhoQtdItens());
    // Null or absent size means 999 lines.
    MaxItensPDV = v.isValid() && !v.isNull() ? v.toInt() : 999;
}

QString TVendaPdv::FmtPreco(double v) const { return FFormataValorMascara(MascPreco, v).trimmed(); }
QString TVendaPdv::FmtQuant(double v) const { return FFormataValorMascara(MascQuant, v).trimmed(); }

// Reads the comma-decimal format: "1.234,50" loses the '.' to give "1234,50", which becomes
// 1234.5. Blank text is a valid 0, and unreadable text gives 0 with ok false.
double TVendaPdv::LeNumero(const QString& texto, bool* ok)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    if (t.isEmpty()) {
        if (ok)
            *ok = true;
        return 0;
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool valido = false;
    const double v = t.toDouble(&valido);
    if (ok)
        *ok = valido;
    return valido ? v : 0;
}

// Cached per product code until LimpaLinhas. A code with no PRODUTO row is cached as an empty
// TBaixa too.
const TVendaPdv::TBaixa& TVendaPdv::Baixa(const QString& codigo)
{
    auto it = m_baixas.find(codigo);
    if (it != m_baixas.end())
        return *it;
    TBaixa b;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select CODPRODBAIXA, FATORCONVBAIXA, MULTDIVBAIXA from PRODUTO where CODPROD = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsString(codigo);
    q.Open();
    if (!q.IsEmpty()) {
        b.produto = q.FieldByName(QStringLiteral("CODPRODBAIXA")).AsString().trimmed();
        b.fator = q.FieldByName(QStringLiteral("FATORCONVBAIXA")).AsFloat();
        b.multDiv = q.FieldByName(QStringLiteral("MULTDIVBAIXA")).AsString().trimmed();
    }
    return *m_baixas.insert(codigo, b);
}

// Leaves a new sale: one empty row, the cursor on the code column, and no values, released prices,
// kits or local.
void TVendaPdv::LimpaLinhas()
{
    m_baixas.clear();
    Linhas.clear();
    Linhas.resize(1);
    Linha = 0;
    Coluna = ColCodigo;
    LimpaValoresVenda();
    PrecosLiberados.clear();
    PrecosZeroLiberados.clear();
    EstBaixado.clear();
    KitsConfirmados = false;
    KitsConferidos.clear();
    PromocaoVisivel = false;
    LabelPreco.clear();
    KitsVenda.clear();
    CodLocal.clear();
}

// Codes starting with P or S are generic lines. Their description is typed, PAvisaEstoqueMinimo
// skips them, and their price can always be edited.
bool TVendaPdv::LinhaLoose(const QString& c) const
{
    return c.startsWith(QLatin1Char('P')) || c.startsWith(QLatin1Char('S'));
}

// Takes the first four characters, so a cell written as "0012 | text" gives "0012", and a typed
// "12" is padded to "0012". A blank cell gives an empty text.
QString TVendaPdv::GradeCodigo(const QString& celula) const
{
    const QString g = celula.left(4).trimmed();
    return g.isEmpty() ? QString() : FCompletaEsquerda(g, 4, QLatin1Char('0'));
}

// Grade whose stock the line uses: "0000" without grades or for GRADE 2.
QString TVendaPdv::GradeEstoque(const QString& celula)
{
    // Needs the product already loaded in m_produto, because GRADE is read from it.
    const double grade = PF("GRADE");
    const QString g = GradeCodigo(celula);
    return (g.isEmpty() || grade <= 0 || grade == 2) ? QStringLiteral("0000") : g;
}

void TVendaPdv::ResetaLinha(TLinhaPdv& l)
{
    // The zeros are written through the masks, so LeNumero can read them back later.
    l.Limpa(ColSel, ColUnd);
    l[ColGrade].clear();
    l[ColRef].clear();
    l[ColQtde] = FmtQuant(0);
    l[ColPreco] = FmtPreco(0);
    l[ColTotal] = FmtPreco(0);
}

void TVendaPdv::NovaLinha()
{
    Linhas.append(TLinhaPdv());
}

// ---- Product dataset -------------------------------------------------------

bool TVendaPdv::FMontaSqlProduto(const QString& codigo)
{
    // With PRECOPORFILIAL the query joins the branch's prices, and that query is the one with more
    // than one parameter. The code is padded and cut to six: "123" becomes "000123".
    TQuery q;
    q.SetConnection(m_conexao);
    QString sql = Entidades::Produto::SqlLinhaPorCodProdNomeado();
    if (Sim(m_par.Fat(QStringLiteral("PRECOPORFILIAL"))))
        sql = QStringLiteral("Select PRODUTO.*, PRECOFILIAL.PRECO AS PRECOFIL, PRECOFILIAL.PRECO2 AS PRECOFIL2, "
                             "PRECOFILIAL.PRECO3 AS PRECOFIL3, PRECOFILIAL.PRECO4 AS PRECOFIL4 From Produto "
                             "Left Join PrecoFilial On PrecoFilial.CodProd = Produto.CodProd And "
                             "PrecoFilial.CodEmpresa = :PCodEmpresa Where Produto.CodProd = :PCodProd");
    q.SQL().SetText(sql);
    if (q.Params().Count() > 1)
        q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(FCompletaEsquerda(codigo.trimmed(), 6, QLatin1Char('0')).left(6));
    q.Open();
    // Cleared before the emptiness test, so a failed lookup leaves no product loaded.
    m_produto.clear();
    m_produtoTecla.clear();
    if (q.IsEmpty())
        return false;
    for (const QString& n : q.FieldNames())
        m_produto.insert(n.toUpper(), q.FieldByName(n).Value());
    // Marks the row as usable by CampoProduto only for reads made during this key press.
    if (m_escopoTecla > 0)
        m_produtoTecla = P("CODPROD");
    if (m_produto.contains(QStringLiteral("PRECOFIL"))) {
        // Branch prices, when the branch has its own row.
        for (const char* par : {"", "2", "3", "4"}) {
            // A null branch price keeps the product's own PRECO to PRECO4.
            const QVariant v = m_produto.value(QStringLiteral("PRECOFIL") + QLatin1String(par));
            if (!v.isNull())
                m_produto.insert(QStringLiteral("PRECO") + QLatin1String(par), v);
        }
    }
    return true;
}

void TVendaPdv::GarantaProduto(const QString& codigo)
{
    // Compares only the first six characters with the loaded code, so repeated calls on one line
    // query once.
    const QString c = codigo.trimmed().left(6);
    if (CodProdCarregado() != c)
        FMontaSqlProduto(c);
}

bool TVendaPdv::FProdutoTemGrade(const QString& codigo)
{
    return ExisteLinha(QStringLiteral("SELECT first 1 CODPROD FROM PRODGRADE WHERE CODPROD = :PCODPROD"), {codigo.trimmed()});
}

bool TVendaPdv::FQuantidadeMultipla(const QString& codigo, const QString& quantidade)
{
    GarantaProduto(codigo);
    // MULTIPLO 0 or below means no rule. With MULTIPLO 6, "12" gives 2 and passes, while "10"
    // gives 1.67 and fails; the tolerance is 1e-9.
    const double multiplo = PF("MULTIPLO");
    if (multiplo <= 0)
        return true;
    const double q = LeNumero(quantidade) / multiplo;
    return std::fabs(q - std::round(q)) < 1e-9;
}

bool TVendaPdv::FProdutoControlaSerie(const QString& codigo)
{
    if (!Sim(CampoProduto(codigo, "CONTROLESERIE").toString().trimmed()))
        return false;
    MsgAviso(QStringLiteral("Produto usa controle de série, não é permitida a venda no PDV.\rUtilize a Digitação e "
                            "Emissão de Nota Fiscal."));
    // On true the line is reset and the cursor sent back to the code column; callers then give up
    // the line.
    ResetaLinha(Atual());
    Coluna = ColCodigo;
    return true;
}

bool TVendaPdv::FProdutoControlaLote(const QString& codigo)
{
    if (!Sim(CampoProduto(codigo, "CONTROLELOTE").toString().trimmed()))
        return false;
    MsgAviso(QStringLiteral("Produto usa controle de lote, não é permitida a venda no PDV.\rUtilize a Digitação e "
                            "Emissão de Nota Fiscal."));
    ResetaLinha(Atual());
    Coluna = ColCodigo;
    return true;
}

bool TVendaPdv::FUsuarioAltPreco(const QString& usuario) const
{
    return UsuariosAltPreco.contains(usuario.trimmed().toUpper());
}

bool TVendaPdv::FDireitoAltPreco() const
{
    // Users in USUARIOALTPRECO always have the right; otherwise the sale's seller flag decides,
    // and no seller means no right. const_cast is needed because Valor may fill the key cache.
    if (FUsuarioAltPreco(LoginContext().Usuario))
        return true;
    if (Cab.CodVendedor.trimmed().isEmpty())
        return false;
    auto* self = const_cast<TVendaPdv*>(this);
    return Sim(self->Valor(Entidades::Vendedor::SqlMudaPrecoPdvPorCodVendedor(),
                           {Cab.CodVendedor.trimmed()})
                   .toString()
                   .trimmed());
}

double TVendaPdv::FUltimoPrecoCliente(const QString& cliente, const QString& codigo, const QString& grade)
{
    return Valor(QStringLiteral("select first 1 I.PRECOUNIT from PEDIDOI I where I.CODEMPRESA = :E and I.TIPOPEDIDO = '55' "
                                "and I.CODCLIENTE = :C and I.CODPROD = :P and I.CODGRADE = :G order by I.CODPEDIDO desc"),
                 {LoginContext().CodEmpresa, cliente, codigo, grade})
        .toDouble();
}

void TVendaPdv::PMostraUltimoPreco(int linha)
{
    // Works only with MOSTRAULTIMOPRECO set. The same line is not queried twice in a row, and
    // callers set LinhaUltimoPreco to -1 to force a new read.
    if (!Sim(m_par.Pdv(QStringLiteral("MOSTRAULTIMOPRECO"))) || linha < 0 || linha >= Linhas.size())
        return;
    const TLinhaPdv& l = Linhas[linha];
    if (l[ColCodigo].trimmed().isEmpty()) {
        UltimoPreco = QStringLiteral("0,00");
        LinhaUltimoPreco = linha;
        return;
    }
    if (linha == LinhaUltimoPreco)
        return;
    LinhaUltimoPreco = linha;
    QString g = GradeCodigo(l[ColGrade]);
    if (g.isEmpty())
        g = QStringLiteral("0000");
    try {
        UltimoPreco = FFormataValorMascara(QStringLiteral("##,##0.00"),
                                           FUltimoPrecoCliente(Cab.CodCliente, l[ColCodigo].trimmed(), g))
                          .trimmed();
    } catch (...) {
        // Any failure of the lookup shows 0,00 instead of stopping the key.
        UltimoPreco = QStringLiteral("0,00");
    }
}

void TVendaPdv::PAvisaEstoqueMinimo(const QString& codigo, double quantidade)
{
    if (!Sim(m_par.Pdv(QStringLiteral("AVISAESTOQUEMINIMO"))) || LinhaLoose(codigo))
        return;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select Estoque, Coalesce(EstMinimo, 0) As Minimo From CompProd "
                                   "Where CodEmpresa = :PCodEmpresa And CodProd = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(LoginContext().CodEmpresa);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codigo);
    q.Open();
    if (q.IsEmpty())
        return;
    const double minimo = q.FieldByName(QStringLiteral("MINIMO")).AsFloat();
    const double estoque = q.FieldByName(QStringLiteral("ESTOQUE")).AsFloat();
    // Warns when the stock left would not stay above the minimum: stock 10, minimum 5 and quantity
    // 5 gives 5, which is not above 5, so it warns. A minimum of 0 turns this off.
    if (minimo > 0 && !(estoque - quantidade > minimo))
        MsgAviso(QStringLiteral("O produto \"") + codigo + QStringLiteral("\" atingiu o estoque mínimo.\rEstoque mínimo: ") +
                 FmtQuant(minimo) + QStringLiteral("."));
}

// ---- Grid keys -------------------------------------------------------------

void TVendaPdv::CodigoGenericoCurto()
{
    QString& cod = Atual()[ColCodigo];
    const QString t = cod.trimmed();
    // Pads short generic codes: "S12" becomes "S00012" and "P" becomes "P00000". Anything other
    // than digits after the letter is left as typed.
    if (!LinhaLoose(t) || t.size() >= 6)
        return;
    const QString resto = t.mid(1, 5);
    if (!resto.isEmpty() && !FSoDigitos(resto))
        return;
    cod = t.left(1) + FCompletaEsquerda(resto, 5, QLatin1Char('0'));
}

QString TVendaPdv::FProximoCodigoGenerico() const
{
    // The first code from S00001 to S00029 that no line uses; once all are taken, S00030 is
    // answered.
    for (int n = 1; n <= 29; ++n) {
        const QString c = QStringLiteral("S%1").arg(n, 5, 10, QLatin1Char('0'));
        bool usado = false;
        for (const TLinhaPdv& l : Linhas)
            usado = usado || l[ColCodigo].trimmed() == c;
        if (!usado)
            return c;
    }
    return QStringLiteral("S00030");
}

bool TVendaPdv::TeclaEnter()
{
    if (!Opcao.Grava())
        return false;
    // Opens a key scope, so all reads made during this Enter share one cache.
    const TEscopoTecla escopo(*this);
    // The last row gets formatted zeros before the handlers read its numbers.
    if (Linha == Linhas.size() - 1) {
        TLinhaPdv& u = Linhas.last();
        if (u[ColQtde].isEmpty())
            u[ColQtde] = FmtQuant(0);
        if (u[ColPreco].isEmpty())
            u[ColPreco] = FmtPreco(0);
        if (u[ColTotal].isEmpty())
            u[ColTotal] = FmtPreco(0);
    }
    TotalAnterior = Atual()[ColTotal];
    Atual()[ColCodigo] = Atual()[ColCodigo].toUpper();
    CodigoEdicaoPreco = Atual()[ColCodigo];
    CodigoGenericoCurto();
    // Asked only once per sale after the user goes on. A refusal clears the last row instead of
    // reading its code.
    if (Coluna == ColCodigo && Linhas.size() > MaxItensPDV && Sim(m_par.Fat(QStringLiteral("AVISAQTEITENSPDV"))) &&
        !AvisoMaxItensDado) {
        if (!MsgPergunta(QStringLiteral("A quantidade máxima de itens foi atingida.\rDeseja continuar?"))) {
            Linhas.last().Limpa();
            Linha = Linhas.size() - 1;
            Coluna = ColCodigo;
            return true;
        }
        AvisoMaxItensDado = true;
    }
    switch (Coluna) {
    case ColCodigo: EnterCodigo(); break;
    case ColDescricao: EnterDescricao(); break;
    case ColGrade: EnterGrade(); break;
    case ColQtde: EnterQtde(); break;
    case ColPreco: EnterPreco(); break;
    default: break;
    }
    return true;
}

bool TVendaPdv::EnterCodigo()
{
    // The row is saved because PTermina may move Linha to a new row while this one is still being
    // worked on.
    const int r = Linha;
    TLinhaPdv& l = Atual();
    // Blank code: the product search chooses one, and the row is filled from the loaded product
    // before the lookup.
    if (l[ColCodigo].trimmed().isEmpty()) {
        const QString cod = PesquisaProduto ? PesquisaProduto() : QString();
        if (cod.trimmed().isEmpty())
            return false;
        FMontaSqlProduto(cod);
        l[ColCodigo] = cod.trimmed();
        l[ColDescricao] = P("DESCRICAO");
        l[ColUnd] = P("UNIDADESAIDA");
        if (MostraProdutosAgregados)
            MostraProdutosAgregados(l[ColCodigo]);
        if (FProdutoControlaSerie(l[ColCodigo]) || FProdutoControlaLote(l[ColCodigo]))
            return false;
        PIdentificaTipoPreco();
        PPreenchePreco();
        l[ColRef] = P("REFERENCIA");
        Coluna = ColGrade;
        if (FProcCodProd(true, true, false)) {
            LinhaUltimoPreco = -1;
            PMostraUltimoPreco(Linha);
            return true;
        }
        Coluna = ColCodigo;
        return false;
    }
    // Typed code: the row is cleared back to zeros before the lookup fills it again.
    CodigoEdicaoPreco.clear();
    l[ColSel].clear();
    const QString digitado = l[ColCodigo];
    PrecoAnterior = l[ColPreco];
    if (!LinhaLoose(l[ColCodigo]))
        l[ColDescricao].clear();
    l[ColUnd].clear();
    l[ColGrade].clear();
    l[ColRef].clear();
    if (l[ColQtde].trimmed().isEmpty())
        l[ColQtde] = FmtQuant(0);
    l[ColPreco] = FmtPreco(0);
    l[ColTotal] = FmtPreco(0);
    const QVariant atual = Valor(QStringLiteral("Select ReferenciaAtual From RelacionaRefAnt Where ReferenciaAntiga = :PReferencia"),
                                 {l[ColCodigo].trimmed()});
    // An old reference found in RelacionaRefAnt is replaced by its current code.
    if (atual.isValid() && !atual.isNull() && !atual.toString().trimmed().isEmpty())
        l[ColCodigo] = atual.toString().trimmed();
    if (!FProcCodProd(true, true, false)) {
        Coluna = ColCodigo;
        return false;
    }
    TLinhaPdv& lr = Linhas[r];
    if (P("DESCRICAO") == lr[ColDescricao])
        lr.DescricaoPropria.clear();
    // Re-entering the same code keeps the price the row already had.
    if (lr[ColCodigo] == digitado && LeNumero(PrecoAnterior) != 0)
        lr[ColPreco] = PrecoAnterior;
    if (LinhaLoose(lr[ColCodigo]))
        Coluna = ColDescricao;
    const QString codigo = lr[ColCodigo];
    // Auto-inclusion: quantity 1 is set when the lookup replaced the typed text and the quantity
    // was 0, or when the quantity was already 1. The line ends at once only for products without
    // grades; otherwise the cursor waits on the grade.
    if (Sim(m_par.Tlm(QStringLiteral("PDVINCLUIPRODAUTO"))) && Linha == r && !PesagemFalhou && !CodBarraBalanca) {
        PPreenchePreco();
        PrecoLinha = LeNumero(lr[ColPreco]);
        const double q = LeNumero(lr[ColQtde]);
        if ((codigo != digitado && q == 0) || q == 1) {
            PodeTerminarLinha = true;
            lr[ColQtde] = FmtQuant(1);
            QtdeLinha = 1;
            if (!FProdutoTemGrade(codigo))
                PTermina();
        }
    }
    LinhaUltimoPreco = -1;
    PMostraUltimoPreco(Linha);
    if (MostraProdutosAgregados)
        MostraProdutosAgregados(codigo);
    const int atualLinha = Linha;
    // Linha is pointed back at the row just handled so the series and lot checks reset that row.
    // It moves back to PTermina's row only when they pass.
    Linha = r;
    if (FProdutoControlaSerie(codigo) || FProdutoControlaLote(codigo)) {
        return false;
    }
    if (Linha == r && atualLinha != r)
        Linha = atualLinha;
    return true;
}

bool TVendaPdv::EnterDescricao()
{
    TLinhaPdv& l = Atual();
    // Descriptions are upper-cased and cut to 50 characters.
    l[ColDescricao] = l[ColDescricao].toUpper().left(50);
    if (l[ColCodigo].trimmed().isEmpty()) {
        // A description typed without a code takes the next free generic code; a failed lookup
        // clears it again.
        l[ColCodigo] = FProximoCodigoGenerico();
        if (!FProcCodProd(false, false, false)) {
            Atual()[ColCodigo].clear();
            Coluna = ColDescricao;
            return false;
        }
    }
    Coluna = ColQtde;
    return true;
}

bool TVendaPdv::EnterGrade()
{
    TLinhaPdv& l = Atual();
    // A blank grade opens the grade window and leaves the cursor where it is.
    if (l[ColGrade].trimmed().isEmpty()) {
        GarantaProduto(l[ColCodigo]);
        if (AbreJanelaGrade)
            AbreJanelaGrade(l[ColCodigo], int(PF("GRADE")));
        return true;
    }
    if (!l[ColCodigo].trimmed().isEmpty()) {
        const QString g = FCompletaEsquerda(l[ColGrade].left(4).trimmed(), 4, QLatin1Char('0'));
        if (FDescricaoGrade(l[ColCodigo].trimmed(), g).trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Grade não cadastrada para este produto."));
            l[ColGrade].clear();
            Coluna = ColGrade;
            return false;
        }
    }
    // The product lookup is skipped while items are being imported.
    if (!ImportandoItens && !FProcCodProd(false, false, false)) {
        ResetaLinha(Atual());
        Coluna = ColCodigo;
        return false;
    }
    TLinhaPdv& lr = Atual();
    GarantaProduto(lr[ColCodigo]);
    // Products with GRADE below 1 get GradePadrao.
    if (PF("GRADE") < 1)
        lr[ColGrade] = QString::fromUtf8(GradePadrao);
    const QString g = FCompletaEsquerda(lr[ColGrade].left(4).trimmed(), 4, QLatin1Char('0'));
    if (PF("GRADE") > 0) {
        const QString texto = FDescricaoGrade(lr[ColCodigo].trimmed(), g);
        if (texto.trimmed().isEmpty()) {
            MsgAviso(QStringLiteral("Grade não cadastrada para este produto."));
            lr[ColGrade].clear();
            Coluna = ColGrade;
            return false;
        }
        // The cell is rewritten as "0012 | text", which is the form GradeCodigo reads.
        lr[ColGrade] = g + QStringLiteral(" | ") + texto;
    }
    // Only a real grade reprices: the grade's own price first, then a valid promotion, then the
    // product's price. The term's increase s is added to promotional and special prices: a special
    // price of 10 with s 5 gives 10,50.
    if (g != QLatin1String("0000")) {
        const double s = FTaxaAumentoPreco();
        const double pg = Valor(Entidades::ProdutoGrade::SqlPrecoGradePorCodProdCodGrade(),
                                {lr[ColCodigo].trimmed(), g})
                              .toDouble();
        if (pg != 0) {
            lr[ColPreco] = FmtPreco(pg);
        } else if (PromocaoValida() && PF("PRECOPROMO") > 0) {
            const double pp = PF("PRECOPROMO");
            lr[ColPreco] = FmtPreco(pp + pp * s / 100);
            LabelPreco = QStringLiteral("* Preço Promocional *");
            TipoPrecoAtual = 5;
            lr.TipoPreco = QStringLiteral("5");
        } else {
            lr[ColPreco] = FmtPreco(FPrecoProduto());
        }
        const double esp = FPrecoEspecialLinha(g);
        // Rounding to four decimals decides whether a special price exists: 0.00004 counts as
        // none.
        if (std::round(esp * 10000) != 0)
            lr[ColPreco] = FmtPreco(esp + esp * s / 100);
    }
    Coluna = ColQtde;
    return true;
}

bool TVendaPdv::EnterQtde()
{
    TLinhaPdv& l = Atual();
    if (l[ColCodigo].trimmed().isEmpty()) {
        l[ColQtde] = FmtQuant(0);
        MsgAviso(QStringLiteral("Informe o produto."));
        Coluna = ColCodigo;
        return false;
    }
    const QString codigo = l[ColCodigo].trimmed();
    GarantaProduto(codigo);
    if (l[ColQtde].trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Quantidade não pode ficar em branco."));
        return false;
    }
    bool ok = false;
    // Checks run in order: blank, unreadable, zero or negative, multiple, fraction, stock, kit.
    // Each failure keeps the cursor on this row.
    const double q = LeNumero(l[ColQtde], &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("Valor inválido para quantidade."));
        l[ColQtde] = FmtQuant(0);
        return false;
    }
    if (q <= 0) {
        MsgAviso(QStringLiteral("Quantidade deve ser maior que zero."));
        l[ColQtde] = FmtQuant(0);
        return false;
    }
    if (Sim(m_par.Pdv(QStringLiteral("VALIDARMULTIPLOS"))) && !FQuantidadeMultipla(codigo, l[ColQtde])) {
        MsgAviso(QStringLiteral("Quantidade informada não é múltiplo de ") +
                 FFormataValorMascara(QStringLiteral("##0.000"), PF("MULTIPLO")).trimmed() + QStringLiteral("."));
        return false;
    }
    if (!FValidaFracionado(m_conexao, codigo, l[ColQtde]))
        return false;
    QtdeLinha = q;
    double soma = 0;
    // Stock is checked against the sum of every row with this product and grade, this one
    // included: rows of 2 and 3 check 5.
    for (const TLinhaPdv& o : Linhas)
        if (o[ColCodigo].trimmed() == codigo && o[ColGrade] == l[ColGrade] && !o[ColQtde].trimmed().isEmpty())
            soma += LeNumero(o[ColQtde]);
    if (!FValidaEstoqueLinhaGrid(Linha, true, soma, false, false)) {
        Coluna = ColQtde;
        return false;
    }
    KitsConferidos.clear();
    if (!FValidaKitLinha(codigo, QtdeLinha)) {
        Coluna = ColQtde;
        return false;
    }
    // S, M, X or blank, together with the right, send the cursor to the price. N or no right ends
    // the line at the current price. Generic codes always go to the price.
    const QString altera = m_par.Fat(QStringLiteral("ALTERAPRECOPDV"));
    const bool direito = FDireitoAltPreco();
    const bool vaiPreco = (altera == QLatin1String("S") || altera == QLatin1String("M") || altera == QLatin1String("X") ||
                           altera.isEmpty()) &&
                          direito;
    if (vaiPreco) {
        l[ColQtde] = FmtQuant(q);
        Coluna = ColPreco;
    }
    PAvisaEstoqueMinimo(codigo, QtdeLinha);
    const int linha = Linha;
    if (LinhaLoose(codigo)) {
        Coluna = ColPreco;
    } else if (altera == QLatin1String("N") || !direito) {
        PodeTerminarLinha = true;
        PrecoLinha = LeNumero(l[ColPreco]);
        QtdeLinha = q;
        l[ColQtde] = FmtQuant(q);
        PTermina();
    }
    // A line still open warns of more prescriptions than units.
    if (Linha == linha && Coluna != ColCodigo && QtdeReceitasProduto &&
        QtdeReceitasProduto(codigo, Linhas[linha][ColGrade].left(4).trimmed()) > QtdeLinha)
        MsgAviso(QStringLiteral("Existem mais receitas que a quantidade do produto. Verifique as receitas."));
    return true;
}

// Returns true even when the stock check fails; the line is then simply not ended.
bool TVendaPdv::EnterPreco()
{
    TLinhaPdv& l = Atual();
    if (l[ColCodigo].trimmed().isEmpty()) {
        l[ColPreco] = QStringLiteral("0,00");
        MsgAviso(QStringLiteral("Informe o produto."));
        Coluna = ColCodigo;
        return false;
    }
    GarantaProduto(l[ColCodigo]);
    PodeTerminarLinha = true;
    bool ok = false;
    // PodeTerminarLinha is set before the checks, so a rejected price still leaves it set.
    PrecoLinha = LeNumero(l[ColPreco], &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("Valor inválido para o preço."));
        l[ColPreco] = FmtPreco(0);
        return false;
    }
    QtdeLinha = LeNumero(l[ColQtde], &ok);
    if (!ok) {
        MsgAviso(QStringLiteral("Valor inválido para a quantidade."));
        l[ColQtde] = FmtQuant(0);
        Coluna = ColQtde;
        return false;
    }
    if (PrecoLinha < 0) {
        MsgAviso(QStringLiteral("Preço não pode ser menor que zero."));
        return false;
    }
    if (FValidaEstoqueLinhaGrid(Linha, false, QtdeLinha, false, false)) {
        if (Sim(m_par.Fat(QStringLiteral("BLVDPRCUS"))))
            PVerificaCusto();
        PTermina();
    }
    return true;
}

bool TVendaPdv::TeclaAbaixo()
{
    if (!Opcao.Grava())
        return false;
    const QString altera = m_par.Fat(QStringLiteral("ALTERAPRECOPDV"));
    // Cycles prices with the down arrow only on the price cell, only with M or X, and only for
    // users with the right.
    if (Coluna != ColPreco || (altera != QLatin1String("M") && altera != QLatin1String("X")) || !FDireitoAltPreco())
        return false;
    TLinhaPdv& l = Atual();
    if (l[ColCodigo].trimmed().isEmpty())
        return true;
    GarantaProduto(l[ColCodigo]);
    const double s = FTaxaAumentoPreco();
    // Each price gets the term's increase: PRECO2 20 with s 10 gives 22,00, and the label and the
    // row's price type follow.
    auto poe = [&](const char* coluna, int tipo) {
        const double p = PF(coluna);
        l[ColPreco] = FmtPreco(p + p * s / 100);
        LabelPreco = QStringLiteral("* Preço %1 *").arg(tipo);
        l.TipoPreco = QString::number(tipo);
    };
    const int atual = TipoPrecoAtual;
    switch (atual) {
    case 1: poe("PRECO2", 2); TipoPrecoAtual = 2; break;
    case 2: poe("PRECO3", 3); TipoPrecoAtual = 3; break;
    case 3: poe("PRECO4", 4); TipoPrecoAtual = 4; break;
    // Going from 4 back to 1 also puts on a valid promotion and then a special price, which wins.
    // Type 10 keeps its price, and any other type starts again at price 1.
    case 4: {
        poe("PRECO", 1);
        TipoPrecoAtual = 1;
        if (PromocaoValida() && PF("PRECOPROMO") > 0) {
            const double pp = PF("PRECOPROMO");
            l[ColPreco] = FmtPreco(pp + pp * s / 100);
            LabelPreco = QStringLiteral("* Preço Promocional *");
            TipoPrecoAtual = 5;
            l.TipoPreco = QStringLiteral("5");
        }
        const double esp = FPrecoEspecialLinha(GradeCodigo(l[ColGrade]));
        if (std::round(esp * 10000) != 0) {
            l[ColPreco] = FmtPreco(esp + esp * s / 100);
            LabelPreco = QStringLiteral("* Preço Promocional *");
            TipoPrecoAtual = 5;
            l.TipoPreco = QStringLiteral("5");
        }
        break;
    }
    case 10: return true;
    default: poe("PRECO", 1); TipoPrecoAtual = 1; break;
    }
    // The price chosen is copied to released rows, except when the cycle wraps from 4.
    if (atual != 4)
        PReplicaPrecoLiberado(Linha);
    return true;
}

void TVendaPdv::TeclaInsert()
{
    if (!Opcao.Grava())
        return;
    ItemInseridoAlteracao = true;
    const TLinhaPdv& u = Linhas.last();
    // A new row is added only when the last row has total, price and quantity, and only if it has
    // a code. Otherwise the cursor just goes to the last row.
    if (LeNumero(u[ColTotal]) != 0 && LeNumero(u[ColPreco]) != 0 && LeNumero(u[ColQtde]) != 0) {
        if (!u[ColCodigo].trimmed().isEmpty())
            NovaLinha();
        Linha = Linhas.size() - 1;
        Coluna = ColCodigo;
        return;
    }
    MsgAviso(QStringLiteral("Você não pode incluir um outro item sem terminar de digitar o produto atual.\rVerifique se a "
                            "quantidade e o preço unitário estão preenchidos, ou até mesmo se o código do produto foi "
                            "informado."));
    Coluna = ColQtde;
}

bool TVendaPdv::TeclaDelete()
{
    // Sales of a reservation cannot lose lines.
    if (!Opcao.Grava() || VendaDeReserva)
        return false;
    ItemInseridoAlteracao = false;
    const int r = Linha;
    if (Linhas[r][ColCodigo].trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Impossível excluir um item que não foi digitado."));
        Coluna = ColCodigo;
        return false;
    }
    // For a stored order, the code is padded to eight ("123" becomes "00000123") to ask PEDIDOC
    // whether it was invoiced.
    if (Opcao != TOpcao::Inclusao && !Cab.CodPedido.trimmed().isEmpty() &&
        Valor(QStringLiteral("select FATURADO from PEDIDOC where CODEMPRESA = :E and TIPOPEDIDO = '55' and CODPEDIDO = :P"),
              {LoginContext().CodEmpresa, FCompletaEsquerda(Cab.CodPedido.trimmed(), 8, QLatin1Char('0')).right(8)})
                .toString()
                .trimmed() == QLatin1String("S")) {
        MsgAviso(QStringLiteral("Impossível excluir um item de um pedido faturado."));
        Coluna = ColCodigo;
        return false;
    }
    if (!MsgPergunta(QStringLiteral("Confirma exclusão do item?")))
        return false;
    const QString codigo = Linhas[r][ColCodigo].trimmed();
    // Lines that are quote gifts cannot be deleted by themselves.
    if (VendaDeOrcamento && FItemBrinde(codigo)) {
        MsgAviso(QStringLiteral("Itens brinde não podem ser retirados do pedido."));
        return false;
    }
    // The shared cancellation check wins when it is set. Otherwise ChecaSenhaCancel is used if
    // present, and with neither no password is asked.
    if (SenhaCancel() ? !SenhaCancel()(QStringLiteral("Digite a senha para a exclusão"))
                      : (ChecaSenhaCancel && !ChecaSenhaCancel(QStringLiteral("Digite a senha para a exclusão"))))
        return false;
    Coluna = ColCodigo;
    Linhas.removeAt(r);
    // The gifts go after the line, so that the line removed is the one
    // under the cursor whatever gift lines go with it.
    if (VendaDeOrcamento)
        PRetiraBrindes(codigo);
    LinhaUltimoPreco = -1;
    // Trailing blank rows are dropped and one is added back, so the grid ends in exactly one empty
    // row.
    while (Linhas.size() > 0 && Linhas.last()[ColCodigo].trimmed().isEmpty())
        Linhas.removeLast();
    Linhas.append(TLinhaPdv());
    if (Linhas.size() > 1 && !Linhas[Linhas.size() - 2][ColCodigo].trimmed().isEmpty() && false)
        Linhas.removeLast();
    // Totals are worked out again after the rows change.
    PCalculaTotalGeral();
    // The cursor keeps its row index, clamped to the grid.
    Linha = qMin(r, int(Linhas.size()) - 1);
    PMostraUltimoPreco(Linha);
    return true;
}

void TVendaPdv::PApagaProduto() { Atual().Limpa(); }

// ---- Typing into a cell ----------------------------------------------------

bool TVendaPdv::FPodeEditarCelula(int linha, int coluna)
{
    // Nothing is editable outside a writing mode, or while the items are view-only.
    if (!Opcao.Grava() || ItensSoConsulta)
        return false;
    // A sale of an imported quote is kept as the quote made it where the
    // installation blocks such sales (unless its lines are keyed by hand).
    if (VendaDeOrcamento && !Sim(m_par.Fat(QStringLiteral("GRIDMANUALIMPORC"))) &&
        Sim(m_par.Fat(QStringLiteral("ALTERAPDVIMP"))))
        return false;
    // In a reservation sale only the price can change.
    if (VendaDeReserva)
        return coluna == ColPreco;
    const TLinhaPdv& l = Linhas[linha];
    const QString cod = l[ColCodigo].trimmed();
    const bool loose = cod.startsWith(QLatin1Char('P')) || cod.startsWith(QLatin1Char('S'));
    switch (coluna) {
    case ColSel:
    case ColTotal:
    case ColRef:
    case ColUnd: return false;
    // The code stays editable until a six-character code has its description loaded.
    case ColCodigo: return !(cod.size() == 6 && !l[ColDescricao].trimmed().isEmpty());
    case ColDescricao: return cod.isEmpty() || loose;
    case ColPreco: {
        if (loose)
            return true;
        // With PRECOKIT above 0, kit prices cannot be typed.
        if (m_par.Pdv(QStringLiteral("PRECOKIT")).toInt() > 0 && FTemKit(cod))
            return false;
        const QString a = m_par.Fat(QStringLiteral("ALTERAPRECOPDV"));
        if (a == QLatin1String("N"))
            return false;
        return FDireitoAltPreco();
    }
    default: return true;
    }
}

bool TVendaPdv::FAceitaCaractere(QChar ch)
{
    // Characters outside this set are first checked against the mode: cancellation and view modes
    // refuse any change.
    if (QStringLiteral("%&'(.").contains(ch) == false) {
        if (Opcao == TOpcao::Exclusao) {
            MsgAviso(QStringLiteral("Não é possível realizar alterações no modo de cancelamento.\rÉ possível somente a exclusão "
                                    "dos registros."));
            return false;
        }
        if (Opcao == TOpcao::Consulta || Opcao == TOpcao::Pesquisa) {
            MsgAviso(QStringLiteral("Não é possível realizar alterações no modo de consulta.\rÉ possível somente a "
                                    "visualização dos registros."));
            return false;
        }
    }
    const TLinhaPdv& l = Atual();
    // The code cell takes at most 20 characters unless the cell is being replaced.
    if (Coluna == ColCodigo && !SubstituiCelula && l[ColCodigo].size() >= 20)
        return false;
    if (Coluna == ColQtde || Coluna == ColPreco) {
        // Quantity and price take only digits and the comma, so LeNumero can read them.
        if (!ch.isDigit() && ch != QLatin1Char(','))
            return false;
        if (Coluna == ColPreco) {
            const QString cod = l[ColCodigo].trimmed();
            // Under M, products' prices cannot be typed; they change only by the down-arrow cycle.
            if (!(cod.startsWith(QLatin1Char('P')) || cod.startsWith(QLatin1Char('S'))) &&
                m_par.Fat(QStringLiteral("ALTERAPRECOPDV")) == QLatin1String("M") && FDireitoAltPreco())
                return false;
        }
    }
    return FPodeEditarCelula(Linha, Coluna);
}

void TVendaPdv::DigitaNaCelula(const QString& texto)
{
    // Only the first character is checked against the cell's rules.
    if (texto.isEmpty() || !FAceitaCaractere(texto.at(0)))
        return;
    QString& cel = Atual()[Coluna];
    // The first typing after entering a cell replaces its content; a new code also zeroes the
    // total.
    if (SubstituiCelula) {
        cel.clear();
        if (Coluna == ColCodigo)
            Atual()[ColTotal] = QStringLiteral("0,00");
    }
    cel += Coluna == ColCodigo ? texto.toUpper() : texto;
    SubstituiCelula = false;
}

void TVendaPdv::ApagaCaractere()
{
    if (!FPodeEditarCelula(Linha, Coluna))
        return;
    Atual()[Coluna].chop(1);
    SubstituiCelula = false;
}

void TVendaPdv::PRetiraBrindes(const QString& codProd)
{
    // Each pass takes the first gift of codProd that still has a row, and stops when none is left.
    // Row 3 with gift 1 becomes 2 and gets its total worked out again. A row used up is cleared
    // and the grid compacted. The gift is always taken off BrindesOrc, so the loop ends.
    for (;;) {
        int brinde = -1, linha = -1;
        for (int i = 0; i < BrindesOrc.size() && linha < 0; ++i) {
            if (BrindesOrc[i].CodProdOriginal != codProd)
                continue;
            for (int k = 0; k < Linhas.size(); ++k)
                if (Linhas[k][ColCodigo].trimmed() == BrindesOrc[i].CodProd) {
                    brinde = i;
                    linha = k;
                    break;
                }
        }
        if (linha < 0)
            return;
        TLinhaPdv& l = Linhas[linha];
        const double resta = FRetiraBrinde(BrindesOrc[brinde], LeNumero(l[ColQtde]));
        if (resta > 0) {
            l[ColQtde] = FmtQuant(resta);
            l[ColTotal] = FmtPreco(resta * LeNumero(l[ColPreco]));
        } else {
            l.Limpa();
            PCompactaGrid();
        }
        BrindesOrc.removeAt(brinde);
    }
}

void TVendaPdv::PTerminaLinhaAtual()
{
    // Ends the row as if Enter were pressed on its price; a blank code does nothing.
    if (Atual()[ColCodigo].trimmed().isEmpty())
        return;
    Coluna = ColPreco;
    TeclaEnter();
}

void TVendaPdv::PCompactaGrid()
{
    // Drops every row missing a code or a description, keeps at least one row and clamps Linha.
    // With fewer than two rows nothing changes.
    if (Linhas.size() < 2)
        return;
    for (int i = Linhas.size() - 1; i >= 0; --i)
        if (Linhas[i][ColCodigo].trimmed().isEmpty() || Linhas[i][ColDescricao].trimmed().isEmpty())
            Linhas.removeAt(i);
    if (Linhas.isEmpty())
        Linhas.resize(1);
    Linha = qMin(Linha, int(Linhas.size()) - 1);
}

