/*
 * Reads and writes requests for unavailable products: a header in SOL_PROD_IND_C keyed by number
 * and branch, and its items in SOL_PROD_IND_I keyed by number alone. It also looks up customers,
 * products, sales staff and grades for the request screens. The lookups and writes that take no
 * list reuse the one query m_query: each sets its SQL, opens or executes it, and the readers close
 * it before returning. The methods that build lists, and FUnidadeSaida, make a query of their own,
 * so a loop never disturbs the shared one. The transaction calls act only when the connection
 * given to the constructor is a TConexao.
 */
#include "sales/items/solicitacoes/SolProdNaoDisp.h"

#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Vendedor.h"

// The connection is kept as the QObject it was given. The transaction methods cast it, so the
// query still works on a connection of another type, but transactions then do nothing.
TClassSolProdNaoDispDAO::TClassSolProdNaoDispDAO(QObject* conexao)
    : m_conexao(conexao), m_query(std::make_unique<TQueryBdeDbExpress>(conexao))
{
}

TClassSolProdNaoDispDAO::~TClassSolProdNaoDispDAO() = default;

// An unknown code gives a TDadosCliente left as constructed. Closing the query leaves m_query
// ready for the next method that reuses it.
TDadosCliente TClassSolProdNaoDispDAO::FDadosCliente(const QString& codCliente)
{
    TQueryBdeDbExpress& q = *m_query;
    q.SQL().SetText(QStringLiteral("select nome, fone, celular, email, PrefixCelular from CLIENTE where codcliente = :PCODCLIENTE"));
    q.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codCliente);
    q.Open();
    TDadosCliente d;
    if (!q.IsEmpty()) {
        d.Nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        d.Fone = q.FieldByName(QStringLiteral("FONE")).AsString();
        d.Celular = q.FieldByName(QStringLiteral("CELULAR")).AsString();
        d.Email = q.FieldByName(QStringLiteral("EMAIL")).AsString();
        d.PrefixCelular = q.FieldByName(QStringLiteral("PREFIXCELULAR")).AsString();
    }
    q.Close();
    return d;
}

// GRADE is read as a number. FListaGrades reads this same column as the grade's type: 1 or 2 for a
// plain grade, 3 for a grade split into two divisions. An unknown code leaves the result as
// constructed.
TDadosProdutoSolicitado TClassSolProdNaoDispDAO::FDadosProduto(const QString& codProd)
{
    TQueryBdeDbExpress& q = *m_query;
    q.SQL().SetText(QStringLiteral("select codprod, descricao, GRADE, preco, UnidadeSaida from PRODUTO where codprod = :PCODPROD"));
    q.ParamByName(QStringLiteral("PCODPROD")).SetAsString(codProd);
    q.Open();
    TDadosProdutoSolicitado d;
    if (!q.IsEmpty()) {
        d.CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString();
        d.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        d.Grade = q.FieldByName(QStringLiteral("GRADE")).AsInteger();
        d.Preco = q.FieldByName(QStringLiteral("PRECO")).AsFloat();
        d.UnidadeSaida = q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString();
    }
    q.Close();
    return d;
}

// Draws the next number from the generator G_NUM_SOLICITACAO. The result is always above every
// number already in SOL_PROD_IND_C as read just before the draw.
int TClassSolProdNaoDispDAO::FProximaSolicitacao()
{
    TQueryBdeDbExpress& q = *m_query;
    q.SQL().SetText(QStringLiteral("select coalesce(max(num_solicitacao), 0) as MAIOR from SOL_PROD_IND_C"));
    q.Open();
    const qint64 maior = q.FieldByName(QStringLiteral("MAIOR")).AsLargeInt();
    q.SQL().SetText(QStringLiteral("select gen_id(G_NUM_SOLICITACAO, 1) as NUMERO from RDB$DATABASE"));
    q.Open();
    qint64 numero = q.FieldByName(QStringLiteral("NUMERO")).AsLargeInt();
    if (numero <= maior) {
        // Requests written before the generator existed: step over them in
        // one atomic increment.
        q.SQL().SetText(QStringLiteral("select gen_id(G_NUM_SOLICITACAO, cast(:PSalto as bigint)) as NUMERO from RDB$DATABASE"));
        // The step carries the generator just past the highest stored number. Example: highest
        // 120, generator gives 5, step 120 - 5 + 1 = 116, and the second call returns 5 + 116 =
        // 121.
        q.ParamByName(QStringLiteral("PSalto")).SetAsLargeInt(maior - numero + 1);
        q.Open();
        numero = q.FieldByName(QStringLiteral("NUMERO")).AsLargeInt();
    }
    q.Close();
    return int(numero);
}

// Starts a transaction only when none is open, so a call made inside an open transaction joins it
// instead of failing.
void TClassSolProdNaoDispDAO::PIniciaTransacao()
{
    if (auto* c = dynamic_cast<TConexao*>(m_conexao); c && !c->InTransaction())
        c->StartTransaction();
}

// Commits only an open transaction, so calling it twice, or with none started, does nothing.
void TClassSolProdNaoDispDAO::PConfirmaTransacao()
{
    if (auto* c = dynamic_cast<TConexao*>(m_conexao); c && c->InTransaction())
        c->Commit();
}

// Rolls back only an open transaction; with none open it does nothing.
void TClassSolProdNaoDispDAO::PDesfazTransacao()
{
    if (auto* c = dynamic_cast<TConexao*>(m_conexao); c && c->InTransaction())
        c->Rollback();
}

namespace {
// The required text columns take an empty text, never NULL.
QString Texto(const QString& s)
{
    // Only a null text is replaced. An empty text that is not null passes as it is.
    return s.isNull() ? QString::fromLatin1("") : s;
}

// Binds all eleven parameters named by both the insert and the update, so each of those SQL texts
// must name every one of them. CEL_CLIENTE and EMAIL_CLIENTE skip Texto and go as given, null
// included.
void ParametrosCabecalho(TQueryBdeDbExpress& q, const TClassSolicitacaoProduto& s)
{
    q.ParamByName(QStringLiteral("PNUM_SOLICITACAO")).SetAsInteger(s.NumSolicitacao);
    q.ParamByName(QStringLiteral("PDATA")).SetAsDate(s.Data);
    q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(Texto(s.CodEmpresa));
    q.ParamByName(QStringLiteral("PCODVENDEDOR")).SetAsString(Texto(s.CodVendedor));
    q.ParamByName(QStringLiteral("POBSERVACAO")).SetAsString(Texto(s.Observacao));
    q.ParamByName(QStringLiteral("PCOD_CLIENTE")).SetAsString(Texto(s.CodCliente));
    q.ParamByName(QStringLiteral("PNOME_CLIENTE")).SetAsString(Texto(s.NomeCliente));
    q.ParamByName(QStringLiteral("PTEL_CLIENTE")).SetAsString(Texto(s.TelCliente));
    q.ParamByName(QStringLiteral("PCEL_CLIENTE")).SetAsString(s.CelCliente);
    q.ParamByName(QStringLiteral("PEMAIL_CLIENTE")).SetAsString(s.EmailCliente);
    q.ParamByName(QStringLiteral("PSTATUS")).SetAsString(Texto(s.Status));
}
} // namespace

// Writes the header only. The items go in one by one through PIncluiItem under the same number.
void TClassSolProdNaoDispDAO::PIncluiSolicitacao(const TClassSolicitacaoProduto& s)
{
    TQueryBdeDbExpress& q = *m_query;
    q.SQL().SetText(QStringLiteral(
        "insert into SOL_PROD_IND_C (NUM_SOLICITACAO, DATA, CODEMPRESA, CODVENDEDOR, OBSERVACAO, COD_CLIENTE, NOME_CLIENTE, "
        "TEL_CLIENTE, CEL_CLIENTE, EMAIL_CLIENTE, STATUS) values (:PNUM_SOLICITACAO, :PDATA, :PCODEMPRESA, :PCODVENDEDOR, "
        ":POBSERVACAO, :PCOD_CLIENTE, :PNOME_CLIENTE, :PTEL_CLIENTE, :PCEL_CLIENTE, :PEMAIL_CLIENTE, :PSTATUS)"));
    ParametrosCabecalho(q, s);
    q.ExecSQL();
}

// CODEMPRESA is only part of the key here, so the branch of a request never changes. A key with no
// row updates nothing.
void TClassSolProdNaoDispDAO::PAlteraSolicitacao(const TClassSolicitacaoProduto& s)
{
    TQueryBdeDbExpress& q = *m_query;
    q.SQL().SetText(QStringLiteral(
        "update SOL_PROD_IND_C set DATA = :PDATA, CODVENDEDOR = :PCODVENDEDOR, OBSERVACAO = :POBSERVACAO, "
        "COD_CLIENTE = :PCOD_CLIENTE, NOME_CLIENTE = :PNOME_CLIENTE, TEL_CLIENTE = :PTEL_CLIENTE, CEL_CLIENTE = :PCEL_CLIENTE, "
        "EMAIL_CLIENTE = :PEMAIL_CLIENTE, STATUS = :PSTATUS where NUM_SOLICITACAO = :PNUM_SOLICITACAO "
        "and CODEMPRESA = :PCODEMPRESA"));
    ParametrosCabecalho(q, s);
    q.ExecSQL();
}

// Deletes the header only. The items are deleted by PExcluiItens, which matches the number
// whatever the branch.
void TClassSolProdNaoDispDAO::PExcluiSolicitacao(const TChaveSolicitacaoProduto& chave)
{
    TQueryBdeDbExpress& q = *m_query;
    q.SQL().SetText(QStringLiteral("delete from SOL_PROD_IND_C where num_solicitacao = :PNum_Solicitacao and codempresa = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PNum_Solicitacao")).SetAsInteger(chave.NumSolicitacao);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(chave.CodEmpresa);
    q.ExecSQL();
}

// Only the description passes through Texto. The product and grade codes go as given.
void TClassSolProdNaoDispDAO::PIncluiItem(const TClassItensSolicitacao& item)
{
    TQueryBdeDbExpress& q = *m_query;
    q.SQL().SetText(QStringLiteral("insert into SOL_PROD_IND_I (NUM_SOLICITACAO, CODPROD, DESCRICAO, CODGRADE, QTDE_SOL, "
                                   "PRECO_ATUAL) values (:PNUM_SOLICITACAO, :PCODPROD, :PDESCRICAO, :PCODGRADE, :PQTDE_SOL, "
                                   ":PPRECO_ATUAL)"));
    q.ParamByName(QStringLiteral("PNUM_SOLICITACAO")).SetAsInteger(item.NumSolicitacao);
    q.ParamByName(QStringLiteral("PCODPROD")).SetAsString(item.CodProd);
    q.ParamByName(QStringLiteral("PDESCRICAO")).SetAsString(Texto(item.Descricao));
    q.ParamByName(QStringLiteral("PCODGRADE")).SetAsString(item.CodGrade);
    q.ParamByName(QStringLiteral("PQTDE_SOL")).SetAsFloat(item.QtdeSol);
    q.ParamByName(QStringLiteral("PPRECO_ATUAL")).SetAsFloat(item.PrecoAtual);
    q.ExecSQL();
}

// Deletes every item with this number, whatever branch the header belongs to.
void TClassSolProdNaoDispDAO::PExcluiItens(int numSolicitacao)
{
    TQueryBdeDbExpress& q = *m_query;
    q.SQL().SetText(QStringLiteral("delete from SOL_PROD_IND_I where num_solicitacao = :PNum_Solicitacao"));
    q.ParamByName(QStringLiteral("PNum_Solicitacao")).SetAsInteger(numSolicitacao);
    q.ExecSQL();
}

// Always returns an object. When no header matches the number and branch, its fields stay as
// constructed, so the caller must tell a missing request from a found one. The date keeps the day
// only; the time of day is dropped.
std::unique_ptr<TClassSolicitacaoProduto> TClassSolProdNaoDispDAO::FCarregaSolicitacao(const TChaveSolicitacaoProduto& chave)
{
    TQueryBdeDbExpress& q = *m_query;
    q.SQL().SetText(QStringLiteral("select * from SOL_PROD_IND_C where Num_Solicitacao = :PNum_Solicitacao and CodEmpresa = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PNum_Solicitacao")).SetAsInteger(chave.NumSolicitacao);
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(chave.CodEmpresa);
    q.Open();
    auto s = std::make_unique<TClassSolicitacaoProduto>();
    if (!q.IsEmpty()) {
        auto t = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
        s->NumSolicitacao = q.FieldByName(QStringLiteral("NUM_SOLICITACAO")).AsInteger();
        s->Data = q.FieldByName(QStringLiteral("DATA")).AsDateTime().date();
        s->CodEmpresa = t("CODEMPRESA");
        s->CodVendedor = t("CODVENDEDOR");
        s->Observacao = t("OBSERVACAO");
        s->CodCliente = t("COD_CLIENTE");
        s->NomeCliente = t("NOME_CLIENTE");
        s->TelCliente = t("TEL_CLIENTE");
        s->CelCliente = t("CEL_CLIENTE");
        s->EmailCliente = t("EMAIL_CLIENTE");
        s->Status = t("STATUS");
    }
    q.Close();
    return s;
}

// Uses a query of its own, not m_query. FUnidadeSaida runs once per row inside the loop, one extra
// lookup in PRODUTO per item, and must not move this cursor.
std::unique_ptr<TColItens> TClassSolProdNaoDispDAO::FCarregaItens(int numSolicitacao)
{
    auto itens = std::make_unique<TColItens>();
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select * from SOL_PROD_IND_I where num_solicitacao = :PNUMSOLICITACAO"));
    q.ParamByName(QStringLiteral("PNUMSOLICITACAO")).SetAsInteger(numSolicitacao);
    q.Open();
    while (!q.Eof()) {
        auto i = std::make_unique<TClassItensSolicitacao>();
        i->NumSolicitacao = q.FieldByName(QStringLiteral("NUM_SOLICITACAO")).AsInteger();
        i->CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString();
        i->Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        i->CodGrade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
        i->QtdeSol = q.FieldByName(QStringLiteral("QTDE_SOL")).AsFloat();
        i->PrecoAtual = q.FieldByName(QStringLiteral("PRECO_ATUAL")).AsFloat();
        i->UnidadeSaida = FUnidadeSaida(i->CodProd);
        itens->Add(std::move(i));
        q.Next();
    }
    return itens;
}

// Gives an empty text when the product does not exist.
QString TClassSolProdNaoDispDAO::FUnidadeSaida(const QString& codProd)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select UnidadeSaida from PRODUTO where codprod = :PCODProd"));
    q.ParamByName(QStringLiteral("PCODProd")).SetAsString(codProd);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("UNIDADESAIDA")).AsString();
}

// The SQL comes from Entidades::Vendedor and must return the fields CODVENDEDOR and NOME.
std::unique_ptr<TColVendedores> TClassSolProdNaoDispDAO::FListaVendedores()
{
    auto lista = std::make_unique<TColVendedores>();
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::Vendedor::SqlCodVendedorNome());
    q.Open();
    while (!q.Eof()) {
        auto v = std::make_unique<TClassVendedores>();
        v->CodVendedor = q.FieldByName(QStringLiteral("CODVENDEDOR")).AsString();
        v->Nome = q.FieldByName(QStringLiteral("NOME")).AsString();
        lista->Add(std::move(v));
        q.Next();
    }
    return lista;
}

// The left joins give one row even for a product with no grades, with an empty CODGRADE. An
// unknown product gives an empty list. For each row, the product's grade type decides how the
// grade is described: types 1 and 2 use GRADE.DESCRICAO, type 3 builds it from two divisions, and
// any other type leaves Grade empty.
std::unique_ptr<TColGrade> TClassSolProdNaoDispDAO::FListaGrades(const QString& codProd)
{
    auto lista = std::make_unique<TColGrade>();
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select PRODUTO.codprod, PRODGRADE.CODGRADE, GRADE.DESCRICAO AS GRADE, "
                                   "PRODUTO.GRADE AS TIPOGRADE from PRODUTO left join PRODGRADE on PRODGRADE.CODPROD = "
                                   "PRODUTO.CODPROD left join GRADE on GRADE.CODGRADE = PRODGRADE.CODGRADE "
                                   "where PRODUTO.CODPROD = :PCodProd"));
    q.ParamByName(QStringLiteral("PCodProd")).SetAsString(codProd);
    q.Open();
    while (!q.Eof()) {
        auto g = std::make_unique<TClassGrade>();
        g->CodGrade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
        g->CodProd = q.FieldByName(QStringLiteral("CODPROD")).AsString();
        const int tipo = q.FieldByName(QStringLiteral("TIPOGRADE")).AsInteger();
        if (tipo == 1 || tipo == 2) {
            g->Grade = q.FieldByName(QStringLiteral("GRADE")).AsString();
        } else if (tipo == 3) {
            TQueryBdeDbExpress s(m_conexao);
            s.SQL().SetText(QStringLiteral("SELECT TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE DESCRICAO FROM SUBGRADE "
                                           "WHERE CODSUBGRADE = :PDiv1 AND TIPODIVISAO = 1 UNION ALL "
                                           "SELECT TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE DESCRICAO FROM SUBGRADE "
                                           "WHERE CODSUBGRADE = :PDiv2 AND TIPODIVISAO = 2 ORDER BY 1"));
            // A type-3 grade code holds two divisions of two characters each. Example: "0307"
            // looks up "03" as division 1 and "07" as division 2. ORDER BY 1 puts division 1
            // first.
            s.ParamByName(QStringLiteral("PDiv1")).SetAsString(g->CodGrade.mid(0, 2));
            s.ParamByName(QStringLiteral("PDiv2")).SetAsString(g->CodGrade.mid(2, 2));
            s.Open();
            if (!s.IsEmpty()) {
                const QString primeira = s.FieldByName(QStringLiteral("DESCRICAO")).AsString();
                s.Next();
                // When only one division is found, its description is used twice. Example: only
                // "AZUL" found gives "AZUL AZUL". When neither is found, Grade stays empty.
                const QString segunda = s.Eof() ? primeira : s.FieldByName(QStringLiteral("DESCRICAO")).AsString();
                g->Grade = primeira + QLatin1Char(' ') + segunda;
            }
        }
        lista->Add(std::move(g));
        q.Next();
    }
    return lista;
}
