/*
 * Runs the database reads for the purchase-invoice listings. These cover the filter's choice lists
 * and validation, parameter flags, names shown per invoice, the invoice mirror, the analytic and
 * synthetic listings and per-product costs. Statements that are used again and again are held in
 * one TPreparadas owned by the object. Each gets its SQL on the first call, or again when the
 * requested sort changes, and only has its parameters rebound and is reopened after that. Methods
 * returning a TQuery& or TQueryBdeDbExpress& hand out that shared statement, so a later call to
 * the same method replaces the rows a caller is still reading. MontaConsultaNotas builds the
 * note-list text and its values, which FAbreNotas then opens.
 */
#include "purchases/listings/ConsultasNFEntC.h"

#include "core/GravadorRegistro.h"
#include "core/db/Campo.h"
#include "core/db/Conexao.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/Fabricante.h"
#include "core/entidades/Filial.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/Grade.h"
#include "core/entidades/Transportadora.h"
#include "core/entidades/Usuario.h"

#include <QDateTime>

namespace {

// Dates are bound as a datetime at midnight, so BETWEEN on a date column includes both end days.
QVariant DataParam(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Returns (code, text) pairs in the statement's row order; only the code is trimmed, so names keep
// their stored spacing.
QList<QPair<QString, QString>> Pares(TConexao* c, const QString& sql, const QString& chave, const QString& texto)
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(chave).AsString().trimmed(), q.FieldByName(texto).AsString()});
    return r;
}

// Re-opens a kept statement with its parameters set.
TQuery& Reabre(TQuery& q)
{
    // Closing first makes the new parameter values take effect even when the statement is still
    // open from the previous call.
    q.Close();
    q.Open();
    return q;
}

} // namespace

// The statements shared between calls; each keeps its SQL text between calls, and its emptiness is
// what tells a method to build it.
struct TConsultasNFEntC::TPreparadas {
    TQuery fornece, itensEspelho, custoEspelho, produtos, custoEntrada, oc, itensAnalitico, anterior;
    TQueryBdeDbExpress forneceTudo, transpt, condPag, filial, prazo;
    // The sort each order-dependent statement was last built for; -1 means none yet.
    int ordemProdutos = -1, ordemAnalitico = -1;
    explicit TPreparadas(TConexao* c) : forneceTudo(c), transpt(c), condPag(c), filial(c), prazo(c)
    {
        // The TQuery members get their connection here, while the others receive it in the
        // initialiser list.
        for (TQuery* q : {&fornece, &itensEspelho, &custoEspelho, &produtos, &custoEntrada, &oc, &itensAnalitico, &anterior})
            q->SetConnection(c);
    }
};

TConsultasNFEntC::TConsultasNFEntC(TConexao* conexao) : m_con(conexao), m_p(std::make_unique<TPreparadas>(conexao)) {}

TConsultasNFEntC::~TConsultasNFEntC() = default;

// ---- The filter -------------------------------------------------------------

QList<QPair<QString, QString>> TConsultasNFEntC::FFiliais() const
{
    return Pares(m_con, Entidades::Filial::SqlCodEmpresaNomeEmpresaOrdemCodEmpresa(),
                 QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"));
}

QList<QPair<QString, QString>> TConsultasNFEntC::FFornecedores() const
{
    return Pares(m_con, Entidades::Fornecedor::SqlCodFornecNomeOrdemNome(), QStringLiteral("CODFORNEC"),
                 QStringLiteral("NOME"));
}

QList<QPair<QString, QString>> TConsultasNFEntC::FOperacoesEntrada() const
{
    // By code: the stored order changes as rows are deleted and written again.
    return Pares(m_con,
                 QStringLiteral("Select CodOper, Descricao From CDOPERC Where TpOperacao = '9' Order By CodOper"),
                 QStringLiteral("CODOPER"), QStringLiteral("DESCRICAO"));
}

bool TConsultasNFEntC::FUsuarioGerente(const QString& usuario) const
{
    return Entidades::Usuario::Gerente(m_con, usuario).trimmed() ==
           QLatin1String("S");
}

bool TConsultasNFEntC::FGerente(const QString& usuario) const
{
    // The name is trimmed and upper-cased, so "admin " also counts; any other user depends on the
    // flag in their user record.
    const QString nome = usuario.trimmed().toUpper();
    return nome == QLatin1String("ADMIN") || nome == QLatin1String("MESTRE") || FUsuarioGerente(usuario);
}

TTable* TConsultasNFEntC::FAbreVarCorel(QObject* dono, const QString& nomeForm) const
{
    // The table is created with dono as its owner and returned already open, filtered to the
    // form's rows and sorted by ORDPAD.
    auto* t = new TTable(dono);
    t->SetConnection(m_con);
    t->TableName = QStringLiteral("VARCOREL");
    t->SetWhere(QStringLiteral("NOMEFORM = :NomeForm"));
    t->ParamByName(QStringLiteral("NomeForm")).SetAsString(nomeForm);
    t->SetOrderBy(QStringLiteral("ORDPAD"));
    t->Open();
    return t;
}

bool TConsultasNFEntC::FFilialCadastrada(const QString& codEmpresa) const
{
    return Entidades::Filial::Existe(m_con, codEmpresa);
}

bool TConsultasNFEntC::FFornecedorCadastrado(const QString& codFornec) const
{
    return Entidades::Fornecedor::Existe(m_con, codFornec);
}

QString TConsultasNFEntC::FPrimeiraFilial() const
{
    return Entidades::Filial::MenorCodEmpresa(m_con);
}

QString TConsultasNFEntC::FUltimaFilial() const
{
    return Entidades::Filial::MaiorCodEmpresa(m_con);
}

// Fills texto with the statement and valores with one value per placeholder, in the order the
// placeholders appear in the text. The company range and both date ranges are always present; the
// supplier, number and operation conditions appear only when their filter is given.
void TConsultasNFEntC::MontaConsultaNotas(const TFiltroNotasEntrada& f, QString& texto, QVariantList& valores)
{
    QStringList condicoes;
    valores.clear();
    condicoes << QStringLiteral("(NfEntrC.Codempresa BETWEEN :CODEMPRESA1 AND :CODEMPRESA2)");
    valores << f.Empresa1 << f.Empresa2;
    if (!f.Fornecedor.isEmpty()) {
        condicoes << QStringLiteral("(NfEntrC.CodFornec = :PCODFORNEC)");
        valores << f.Fornecedor;
    }
    if (!f.NumeroNF.isEmpty()) {
        condicoes << QStringLiteral("(NfEntrC.NUMERONF = :PNUMERONF)");
        valores << f.NumeroNF;
    }
    condicoes << QStringLiteral("(NfEntrC.DT_EMISSAO BETWEEN :PEMISSAOINI AND :PEMISSAOFIM)");
    valores << DataParam(f.EmissaoIni) << DataParam(f.EmissaoFim);
    // One bound code per checked operation, in list order.
    QStringList operacoes;
    for (const QString& codigo : f.Operacoes) {
        // Placeholders are numbered from zero in list order. Example: two operations give
        // ":POPER0, :POPER1" inside one IN.
        operacoes << QStringLiteral(":POPER%1").arg(operacoes.size());
        valores << codigo;
    }
    if (!operacoes.isEmpty())
        condicoes << QStringLiteral("(NfEntrC.CODOPER IN (") + operacoes.join(QStringLiteral(", ")) + QStringLiteral("))");
    // A literal condition, so it adds no value to valores.
    if (f.SoNaoFinalizadas)
        condicoes << QStringLiteral("(NfEntrC.FINALIZADO = 'N')");
    condicoes << QStringLiteral("(NfEntrC.DT_ENTRADA BETWEEN :PENTRADAINI AND :PENTRADAFIM)");
    valores << DataParam(f.EntradaIni) << DataParam(f.EntradaFim);
    QStringList linhas{QStringLiteral("Select NfEntrC.*, Fornece.Nome From NfEntrC Inner Join Fornece On "
                                      "Fornece.CodFornec = NfEntrC.CodFornec")};
    // The first condition takes WHERE and the rest AND; there is always at least the company
    // range, so the statement always has a WHERE.
    for (int i = 0; i < condicoes.size(); ++i)
        linhas << (i == 0 ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + condicoes[i];
    static const char* const ordens[] = {
        "ORDER BY NfEntrC.CODFORNEC, NfEntrC.NUMORD", "ORDER BY FORNECE.NOME, NfEntrC.NUMORD",
        "ORDER BY NfEntrC.DT_EMISSAO, NfEntrC.NUMORD", "ORDER BY NfEntrC.DT_ENTRADA, NfEntrC.NUMORD",
        "ORDER BY NfEntrC.NUMERONF,NfEntrC.NUMORD"};
    // An order outside 0..4 adds no ORDER BY, and the rows come in the database's order.
    if (f.Ordem >= 0 && f.Ordem <= 4)
        linhas << QString::fromLatin1(ordens[f.Ordem]);
    texto = linhas.join(QLatin1Char('\n'));
}

std::unique_ptr<TQueryBdeDbExpress> TConsultasNFEntC::FAbreNotas(const QString& texto, const QVariantList& valores) const
{
    return FAbreConsulta(m_con, texto, valores);
}

// ---- Parameters -------------------------------------------------------------

bool TConsultasNFEntC::FPagarPelaEntrada() const
{
    return FPrimeiroTexto(m_con, QStringLiteral("Select GerarPagarDtEntrada From ParaNf")).trimmed() == QLatin1String("S");
}

bool TConsultasNFEntC::FControleGrade() const
{
    return FExisteLinha(m_con, QStringLiteral("SELECT CONTROLEGRADE FROM PARAFAT WHERE CONTROLEGRADE = 'S'"));
}

bool TConsultasNFEntC::FCustoPelaOc() const
{
    return FPrimeiroTexto(m_con, QStringLiteral("Select CustoPelaOc From ParaFat")).trimmed() == QLatin1String("S");
}

bool TConsultasNFEntC::FIpiNoCustoAnterior() const
{
    return FPrimeiroTexto(m_con, QStringLiteral("Select DadosEstatisticosIPINFEnt From ParaCad")).trimmed() ==
           QLatin1String("S");
}

QPair<int, int> TConsultasNFEntC::FDecimaisEntrada() const
{
    // Without a ParaFat row, the defaults are 0 decimals for quantity and 2 for value.
    QPair<int, int> r{0, 2};
    TQueryBdeDbExpress p(m_con);
    p.SQL().SetText(QStringLiteral("Select DECIMAISQTDEENT, DECIMAISVLRENT From ParaFat"));
    p.Open();
    if (!p.IsEmpty()) {
        r.first = p.FieldByName(QStringLiteral("DECIMAISQTDEENT")).AsInteger();
        r.second = p.FieldByName(QStringLiteral("DECIMAISVLRENT")).AsInteger();
    }
    return r;
}

// ---- Names read per invoice -------------------------------------------------

QString TConsultasNFEntC::FNomeFornecedor(const QString& codFornec) const
{
    return Entidades::Fornecedor::Nome(m_con, codFornec);
}

QString TConsultasNFEntC::FNomeTransportadora(const QString& codTranspt) const
{
    return Entidades::Transportadora::Nome(m_con, codTranspt);
}

QString TConsultasNFEntC::FDescricaoOperacao(const QString& codOper) const
{
    return FPrimeiroTexto(m_con, QStringLiteral("Select Descricao From CDOPERC Where CodOper = :P1"), {codOper});
}

QString TConsultasNFEntC::FDescricaoPrazo(const QString& codPrazo) const
{
    return Entidades::CondicaoPagamento::Descricao(m_con, codPrazo);
}

QString TConsultasNFEntC::FNomeFilial(const QString& codEmpresa) const
{
    return FPrimeiroTexto(m_con, QStringLiteral("Select NomeEmpresa From Filiais Where CodEmpresa = :P1"), {codEmpresa});
}

QString TConsultasNFEntC::FDescricaoFabricante(const QString& codFabric) const
{
    return Entidades::Fabricante::Descricao(m_con, codFabric);
}

QString TConsultasNFEntC::FNomeFornecedorNota(const QString& codFornec)
{
    TQuery& f = m_p->fornece;
    // The text is set again on every call, unlike the mirror statements that set it only once.
    f.SQL().SetText(QStringLiteral("SELECT CODFORNEC, NOME FROM FORNECE WHERE (CODFORNEC = :PCODFORNECE)"));
    f.ParamByName(QStringLiteral("PCODFORNECE")).SetAsString(codFornec);
    Reabre(f);
    return f.IsEmpty() ? QString() : f.FieldByName(QStringLiteral("NOME")).AsString();
}

// ---- The mirror -------------------------------------------------------------

TQuery& TConsultasNFEntC::ItensEspelho(const QString& codEmpresa, const QString& numeroNF, const QString& codFornec)
{
    TQuery& q = m_p->itensEspelho;
    // Built once; later calls only rebind the three keys and reopen the same statement.
    if (q.SQL().Text().isEmpty())
        q.SQL().SetText(QStringLiteral(
            "SELECT NF.*, PD.CODPROD AS CODPRODUTO, PD.DESCRICAO, PD.REFERENCIA, PD.REFFABRICANTE, NF.QUANTIDADE * "
            "NF.PRECONF AS VLRTOTAL, PD.CODPRODBAIXA, PD.PRECO AS VENDIDO, PD.GRADE, PD.CODFABRIC, PD.PR_ULT_ENT2 FROM "
            "NFENTRI NF, PRODUTO PD WHERE (NF.CODEMPRESA = :PCODEMPRESA) AND (NF.NUMERONF = :PNUMERONF) AND (NF.CODFORNEC "
            "= :PCODFORNEC) AND (NF.CODPROD = PD.CODPROD)"));
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PNUMERONF")).SetAsString(numeroNF);
    q.ParamByName(QStringLiteral("PCODFORNEC")).SetAsString(codFornec);
    return Reabre(q);
}

double TConsultasNFEntC::FCustoEspelho(const QString& codEmpresa, const QString& codProd, const QString& codGrade,
                                       const QDate& entrada, const QString& codFornec, const QString& documento)
{
    TQuery& q = m_p->custoEspelho;
    // The stock cost of the invoice's ledger entry row, every value bound.
    if (q.SQL().Text().isEmpty())
        q.SQL().SetText(QStringLiteral(
            "Select First 1 PrecoCusto From MvGeral Where MvGeral.CodEmpresa = :PCodEmpresa And MvGeral.CodProd = "
            ":PCodProd And MvGeral.CodGrade = :PCodGrade And MvGeral.Dt_Movimento = :PData And MvGeral.TipoAgente = 'F' "
            "And MvGeral.CodigoAgente = :PCodFornec And MvGeral.TipoMov = '01' And MvGeral.Documento = :PDocumento"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(codGrade);
    q.ParamByName(QStringLiteral("PData")).SetValue(DataParam(entrada));
    q.ParamByName(QStringLiteral("PCodFornec")).SetAsString(codFornec);
    q.ParamByName(QStringLiteral("PDocumento")).SetAsString(documento);
    Reabre(q);
    // Zero when the ledger has no matching entry row.
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat();
}

// ---- Products by invoice ----------------------------------------------------

TQuery& TConsultasNFEntC::ProdutosDaNota(int ordem, const QString& codFornec, const QString& numeroNF,
                                         const QString& codEmpresa)
{
    TQuery& q = m_p->produtos;
    // Rebuilt when the requested sort differs from the last one, because the ORDER BY is part of
    // the text.
    if (q.SQL().Text().isEmpty() || m_p->ordemProdutos != ordem) {
        QString sql = QStringLiteral(
            "Select Produto.CodProd, Produto.Descricao, NfEntri.UnidadeEnt, Produto.Embalagem, Produto.Lucro, "
            "Produto.Preco, NfEntri.Quantidade, NfEntri.PrecoNf From NfEntrc Inner Join NfEntri on NfEntri.CodEmpresa = "
            "NfEntrc.CodEmpresa and NfEntri.NumeroNf = NfEntrc.NumeroNf and NfEntri.CodFornec = NfEntrc.CodFornec Inner "
            "Join Produto on Produto.CodProd = NfEntri.CodProd Where NfEntrc.CodFornec = :PCodFornec And NfEntrc.NumeroNf "
            "= :PNumeroNF And NfEntrc.CodEmpresa = :PCodEmpresa Group By Produto.CodProd, Produto.Descricao, "
            "Produto.Embalagem, NfEntri.UnidadeEnt, Produto.Lucro, Produto.Preco, NfEntri.Quantidade, NfEntri.PrecoNf");
        // Sorts 5 to 8 are descending by quantity, invoice price, item total and sale price; any
        // other value adds no ORDER BY.
        switch (ordem) {
        case 5: sql += QStringLiteral(" Order By NfEntri.Quantidade Desc"); break;
        case 6: sql += QStringLiteral(" Order By NfEntri.PrecoNf Desc"); break;
        // "&Total Item": the item's total.
        case 7: sql += QStringLiteral(" Order By NfEntri.Quantidade * NfEntri.PrecoNf Desc"); break;
        case 8: sql += QStringLiteral(" Order By Produto.Preco Desc"); break;
        default: break;
        }
        q.SQL().SetText(sql);
        m_p->ordemProdutos = ordem;
    }
    q.ParamByName(QStringLiteral("PCodFornec")).SetAsString(codFornec);
    q.ParamByName(QStringLiteral("PNumeroNF")).SetAsString(numeroNF);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    return Reabre(q);
}

double TConsultasNFEntC::FCustoEntrada(const QString& codEmpresa, const QString& codFornec, const QString& documento,
                                       const QString& codProd)
{
    TQuery& q = m_p->custoEntrada;
    // The ledger's entry row of the invoice (its primary key, TipoAgente 'F').
    if (q.SQL().Text().isEmpty())
        q.SQL().SetText(QStringLiteral(
            "Select First 1 PrecoCusto From MvGeral Where CodEmpresa = :PCodEmpresa And TipoAgente = 'F' And "
            "CodigoAgente = :PCodFornec And Documento = :PDocumento And CodProd = :PCodProd And TipoMov = '01'"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PCodFornec")).SetAsString(codFornec);
    q.ParamByName(QStringLiteral("PDocumento")).SetAsString(documento);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    Reabre(q);
    // Unlike FCustoEspelho, the grade and date are not part of the match, so the first entry row
    // of the product in that document is taken.
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("PRECOCUSTO")).AsFloat();
}

double TConsultasNFEntC::FQuantidadeOc(const QString& codEmpresa, const QString& codItem, const QString& numeroOc)
{
    TQuery& q = m_p->oc;
    if (q.SQL().Text().isEmpty())
        q.SQL().SetText(QStringLiteral("Select First 1 Quantidade From OcItens Where CodEmpresa = :PCodEmpresa And "
                                       "CodItem = :PCodItem And NumeroOc = :PNumeroOc"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PCodItem")).SetAsString(codItem);
    q.ParamByName(QStringLiteral("PNumeroOc")).SetAsString(numeroOc);
    Reabre(q);
    // Zero when the purchase order has no such item.
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
}

// ---- The analytic listing ---------------------------------------------------

TQuery& TConsultasNFEntC::ItensAnalitico(int ordem, const QString& codEmpresa, const QString& numeroNF,
                                         const QString& codFornec)
{
    TQuery& q = m_p->itensAnalitico;
    if (q.SQL().Text().isEmpty() || m_p->ordemAnalitico != ordem) {
        // The item columns are qualified (CODPROD and CODFORNEC are in both
        // tables); "&Total Item" sorts by the item total and "Preço &Venda" by
        // the sale price.
        QString sql = QStringLiteral(
            "SELECT NF.CODEMPRESA, NF.NUMERONF, NF.CODFORNEC, NF.CODPROD, NF.QUANTIDADE, NF.PRECONF, NF.ALIQIPI, "
            "NF.CODGRADE, PD.CODPROD AS CODPRODUTO, PD.DESCRICAO, PD.REFERENCIA, PD.REFFABRICANTE, "
            "NF.QUANTIDADE * (NF.PRECONF) AS VLRTOTAL, PD.PRECO AS VENDIDO, NF.DESCVLR, NF.DESCPERC, PD.GRADE, "
            "PD.CODPRODBAIXA FROM NFENTRI NF, PRODUTO PD WHERE (NF.CODEMPRESA = :PCODEMPRESA) AND (NF.NUMERONF = "
            ":PNUMERONF) AND (NF.CODFORNEC = :PCODFORNEC) AND (NF.CODPROD = PD.CODPROD)");
        // The sorts use positions in the select list: 5 quantity, 6 invoice price, 13 VLRTOTAL and
        // 14 VENDIDO, each ascending and then by column 2, NUMERONF. Adding or moving a column
        // before position 14 changes what these sorts use.
        switch (ordem) {
        case 5: sql += QStringLiteral(" ORDER BY 5, 2"); break;
        case 6: sql += QStringLiteral(" ORDER BY 6, 2"); break;
        case 7: sql += QStringLiteral(" ORDER BY 13, 2"); break;
        case 8: sql += QStringLiteral(" ORDER BY 14, 2"); break;
        default: break;
        }
        q.SQL().SetText(sql);
        m_p->ordemAnalitico = ordem;
    }
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PNUMERONF")).SetAsString(numeroNF);
    q.ParamByName(QStringLiteral("PCODFORNEC")).SetAsString(codFornec);
    return Reabre(q);
}

// ---- The synthetic listing --------------------------------------------------

TQueryBdeDbExpress& TConsultasNFEntC::Fornecedor(const QString& codFornec)
{
    // The SQL is set on every call, and the reference returned is the one shared statement for
    // suppliers.
    TQueryBdeDbExpress& q = m_p->forneceTudo;
    q.SQL().SetText(QStringLiteral("SELECT * FROM FORNECE WHERE (CODFORNEC = :PCODFORNECE)"));
    q.ParamByName(QStringLiteral("PCODFORNECE")).SetAsString(codFornec);
    q.Open();
    return q;
}

TQueryBdeDbExpress& TConsultasNFEntC::Transportadora(const QString& codTranspt)
{
    TQueryBdeDbExpress& q = m_p->transpt;
    q.SQL().SetText(QStringLiteral("Select Nome From Transpt Where CodTranspt = :PCodTranspt"));
    q.ParamByName(QStringLiteral("PCodTranspt")).SetAsString(codTranspt);
    q.Open();
    return q;
}

TQueryBdeDbExpress& TConsultasNFEntC::CondicaoPagamento(const QString& codPrazo)
{
    TQueryBdeDbExpress& q = m_p->condPag;
    q.SQL().SetText(QStringLiteral("Select Descricao From CondPag Where CodPrazo = :PCodPrazo"));
    q.ParamByName(QStringLiteral("PCodPrazo")).SetAsString(codPrazo);
    q.Open();
    return q;
}

TQueryBdeDbExpress& TConsultasNFEntC::Filial(const QString& codEmpresa)
{
    TQueryBdeDbExpress& q = m_p->filial;
    q.SQL().SetText(Entidades::Filial::SqlLinhaPorCodEmpresaNomeado());
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.Open();
    return q;
}

QStringList TConsultasNFEntC::FDiasPrazo(const QString& codPrazo)
{
    TQueryBdeDbExpress& prazo = m_p->prazo;
    if (prazo.SQL().Text().isEmpty())
        prazo.SQL().SetText(QStringLiteral("Select * From CondPag Where CodPrazo = :PPrazo"));
    prazo.ParamByName(QStringLiteral("PPrazo")).SetAsString(codPrazo);
    prazo.Open();
    QStringList dias;
    // The list always has 12 entries, one per PRAZO1..PRAZO12. A missing column, or a missing
    // payment term, leaves an empty string in that position.
    for (int p = 1; p <= 12; ++p) {
        TField* f = prazo.IsEmpty() ? nullptr : prazo.DataSet()->FindField(QStringLiteral("PRAZO%1").arg(p));
        dias << (f ? f->AsString().trimmed() : QString());
    }
    return dias;
}

TParcelaNotaEntrada TConsultasNFEntC::FParcela(const QString& codEmpresa, const QString& codFornec,
                                               const QString& codDocto) const
{
    TParcelaNotaEntrada r;
    // The invoice's own payable: its branch and the document type "NF" too.
    TQueryBdeDbExpress doc(m_con);
    doc.SQL().SetText(QStringLiteral("Select ValorDocto, Dt_Vencimento From Docupag Where (CodEmpresa = :PCodEmpresa) "
                                     "And (TipoDocto = 'NF') And (CodFornec = :PCodFornec) And (CodDocto = :PCodDocto)"));
    doc.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    doc.ParamByName(QStringLiteral("PCodFornec")).SetAsString(codFornec);
    doc.ParamByName(QStringLiteral("PCodDocto")).SetAsString(codDocto);
    doc.Open();
    // With no payable, Encontrada stays false and the value and due date keep their defaults.
    if (doc.IsEmpty())
        return r;
    r.Encontrada = true;
    r.Valor = doc.FieldByName(QStringLiteral("VALORDOCTO")).AsFloat();
    r.Vencimento = doc.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDate();
    return r;
}

QString TConsultasNFEntC::FTextoGrade(const QString& tipoGrade, const QString& codGrade)
{
    // Runs on a connection looked up by name, not on the one given to this object.
    TQueryBdeDbExpress q(FLocalizaConexao(QStringLiteral("ZeZidivud")));
    // Type "1" reads one grade description. Type "3" splits the code into two 2-character
    // sub-grade codes, so "0102" looks up "01" and "02" and joins their descriptions with " - ".
    // Any other type returns an empty string.
    if (tipoGrade == QLatin1String("1")) {
        q.SQL().SetText(Entidades::Grade::SqlDescricaoPorCodGradeNomeado());
        q.ParamByName(QStringLiteral("PCodGrade")).SetAsString(codGrade);
        q.Open();
        return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    }
    if (tipoGrade == QLatin1String("3")) {
        q.SQL().SetText(QStringLiteral("Select SGa.DescSubGrade as Desc1, SGb.DescSubGrade as Desc2 From SubGrade SGa, "
                                       "SubGrade SGb Where :PGrade1 = SGa.CodSubGrade and :PGrade2 = SGb.CodSubGrade"));
        q.ParamByName(QStringLiteral("PGrade1")).SetAsString(codGrade.mid(0, 2));
        q.ParamByName(QStringLiteral("PGrade2")).SetAsString(codGrade.mid(2, 2));
        q.Open();
        return q.IsEmpty() ? QString()
                           : q.FieldByName(QStringLiteral("DESC1")).AsString() + QStringLiteral(" - ") +
                                 q.FieldByName(QStringLiteral("DESC2")).AsString();
    }
    return QString();
}

double TConsultasNFEntC::FCustoAnterior(const QString& codEmpresa, const QString& codProd, const QString& numOrd,
                                        bool comIpi)
{
    TQuery& q = m_p->anterior;
    // The product's few entries are found by its own index and sorted: the
    // branch's invoices are not walked by NumOrd until one has the product.
    if (q.SQL().Text().isEmpty())
        q.SQL().SetText(QStringLiteral(
            "Select First 1 (NfEntrI.PrecoNf - NfEntrI.DescVlr) As Preco, Produto.ValorIPI, Produto.AliqIPI From "
            "NfEntrI Inner Join Produto On Produto.CodProd = NfEntrI.CodProd Inner Join NfEntrC On NfEntrI.CodEmpresa = "
            "NfEntrC.CodEmpresa And NfEntrI.NumeroNF = NfEntrC.NumeroNF And NfEntrI.CodFornec = NfEntrC.CodFornec Where "
            "NFEntrI.codempresa = :PCodEmpresa and NfEntrI.CodProd = :PCodProd and NFENTRC.NumOrd || '' < :PNumOrd "
            "Order By NfEntrC.NumOrd || '' desc"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(codEmpresa);
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.ParamByName(QStringLiteral("PNumOrd")).SetAsString(numOrd);
    Reabre(q);
    // Zero when the branch has no earlier entry of the product.
    if (q.IsEmpty())
        return 0;
    // The price of the earlier entry less that item's value discount.
    const double preco = q.FieldByName(QStringLiteral("PRECO")).AsFloat();
    if (!comIpi)
        return preco;
    const double aliq = q.FieldByName(QStringLiteral("ALIQIPI")).AsFloat();
    // A rate above zero multiplies the price: 10.00 at 5% gives 10.50. Otherwise the product's
    // fixed IPI value is added.
    return aliq > 0 ? preco * (aliq / 100 + 1) : preco + q.FieldByName(QStringLiteral("VALORIPI")).AsFloat();
}

QString TConsultasNFEntC::FConfereFilial(const QString& codigo, bool primeira, const QString& outra) const
{
    const QString naoCadastrada = QStringLiteral("Empresa não cadastrada!");
    // The first code must exist before it is compared with the second.
    if (primeira && !FFilialCadastrada(codigo))
        return naoCadastrada;
    const QString o = outra.trimmed();
    // An empty other code skips the comparison. Example: a first code of "02" with a second of
    // "01" is refused whichever field is being checked.
    if (!o.isEmpty() && (primeira ? o < codigo : codigo < o))
        return primeira ? QStringLiteral("A 2ª Empresa ou filial não pode ser inferior a primeira!")
                        : QStringLiteral("A 2ª empresa ou filial não pode ser inferior a primeira!");
    // The second code is checked for existence only after the range comparison has passed.
    if (!primeira && !FFilialCadastrada(codigo))
        return naoCadastrada;
    return QString();
}
