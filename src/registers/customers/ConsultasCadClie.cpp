/*
 * Holds the customer register's database lookups, each on the connection m_conexao. Most methods
 * build their own TQueryBdeDbExpress, bind named parameters, open it and return plain values.
 * AbreLista and AbreCities-style methods instead fill a TQuery the caller owns, so its rows stay
 * open for lists. The Lista enum drives three switches that must stay in step: AbreLista chooses a
 * list's statement, Colunas names its code and description columns, and CodigoExiste checks a code
 * in the same table. Some methods catch query errors and answer false; the others let the
 * exception reach the caller.
 */
#include "registers/customers/ConsultasCadClie.h"

#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/db/Dicionario.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cidade.h"
#include "core/entidades/ClasseCliente.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/CondicaoPagamento.h"
#include "core/entidades/ContaContabil.h"
#include "core/entidades/Estado.h"
#include "core/entidades/Transportadora.h"

#include <exception>

// The statement comes from the customer entity, not from a table of configured columns.
QString TConsultasCadClie::SqlPesquisaBase() { return Entidades::Cliente::SqlLinhas(); }

QVariantMap TConsultasCadClie::PrimeiraLinha(const QString& tabela) const
{
    QVariantMap r;
    // A missing table and an empty table both give an empty map, so callers cannot tell the two
    // apart.
    if (!FTabelaExiste(m_conexao, tabela))
        return r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select first 1 * from ") + tabela);
    q.Open();
    if (q.IsEmpty())
        return r;
    for (const QString& nome : q.DataSet()->FieldNames())
        r.insert(nome.toUpper(), q.DataSet()->FindField(nome)->Value());
    return r;
}

bool TConsultasCadClie::UsaDocumentoEletronico() const
{
    // PARANFE is checked before PARANFSE. A table whose TIPOAMBIENTE column is missing is skipped
    // rather than queried.
    for (const QString& tabela : {QStringLiteral("PARANFE"), QStringLiteral("PARANFSE")}) {
        if (!FCampoExiste(m_conexao, tabela, QStringLiteral("TIPOAMBIENTE")))
            continue;
        TQueryBdeDbExpress q(m_conexao);
        q.SQL().SetText(QStringLiteral("select first 1 TIPOAMBIENTE from ") + tabela
                        + QStringLiteral(" where TIPOAMBIENTE is not null and trim(TIPOAMBIENTE) <> ''"));
        q.Open();
        // True as soon as either table has a row with a non-blank environment.
        if (!q.IsEmpty())
            return true;
    }
    return false;
}

bool TConsultasCadClie::OperacaoDeConsignacao() const
{
    TQueryBdeDbExpress q(m_conexao);
    // Any of the four consignment flags set on any operation is enough.
    q.SQL().SetText(QStringLiteral("select first 1 CODOPERACAO from CDOPERC where ENTCONSIG = 'S' or DEVCONSIG = 'S' "
                                   "or SAIDCONSIG = 'S' or DEVCONSIGNAOVEND = 'S'"));
    try {
        q.Open();
        return !q.IsEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

bool TConsultasCadClie::AutorizaLimite(const QString& usuario) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select AutorizaLimCli From CadUsua Where Usuario = :PUsuario"));
    q.ParamByName(QStringLiteral("PUsuario")).SetAsString(usuario);
    try {
        q.Open();
        // An unknown user, a value other than "S", or a query error all deny the authorization.
        return !q.IsEmpty() && q.FieldByName(QStringLiteral("AUTORIZALIMCLI")).AsString() == QLatin1String("S");
    } catch (const std::exception&) {
        return false;
    }
}

int TConsultasCadClie::Receitas(const QString& codCliente) const
{
    // The count comes back through FPrimeiroValor, with the code bound positionally to P1.
    return FPrimeiroValor(m_conexao,
                          QStringLiteral("select count(CODCLIENTE) from CAB_RECEITAOFTALMOLOGICA "
                                         "where CODCLIENTE = :P1"),
                          {codCliente})
        .toInt();
}

void TConsultasCadClie::AbreLista(TQuery& q, Lista lista) const
{
    QString sql;
    // There is no default branch, so a Lista value added later would open an empty statement
    // unless it gets a case here.
    switch (lista) {
    case Lista::Classificacoes:
        sql = Entidades::ClasseCliente::SqlCodClascliDescricaoOrdemDescricao();
        break;
    case Lista::Segmentos:
        sql = QStringLiteral("select CODSEGMENTO, DESCRICAO from CADSEGM order by DESCRICAO");
        break;
    case Lista::Vendedores:
        sql = QStringLiteral("select CODVENDEDOR, NOME from VENDEND where ATIVO = 'S' order by NOME");
        break;
    case Lista::Transportadoras:
        sql = QStringLiteral("select CODTRANSPT, NOME from TRANSPT order by NOME");
        break;
    case Lista::Prazos:
        sql = Entidades::CondicaoPagamento::SqlCodPrazoDescricaoOrdemDescricao();
        break;
    case Lista::Contas:
        sql = QStringLiteral("select CONTAREDU, DESCRICAO from CONTACT order by DESCRICAO");
        break;
    case Lista::Rotas:
        sql = QStringLiteral("select CODROTA, NOMEROTA from ROTAS order by NOMEROTA");
        break;
    case Lista::TiposVenda:
        sql = QStringLiteral("select CODTVENDA, DESCRICAO from TIPOVENDA order by DESCRICAO");
        break;
    case Lista::Paises:
        sql = QStringLiteral("select CODPAIS, NOMEPAIS from PAISES order by CODPAIS");
        break;
    case Lista::Operadoras:
        // Operator codes are integers in the table and 3 digits on screen.
        sql = QStringLiteral(
            "select lpad(cast(CODOPCEL as varchar(10)), 3, '0') as CODIGO, NOME from OPERADORASCEL order by NOME");
        break;
    }
    // The connection is set on the caller's query here, so the caller only has to supply the
    // object and keep it alive while the rows are used.
    q.SetConnection(m_conexao);
    q.SQL().SetText(sql);
    q.Open();
}

void TConsultasCadClie::Colunas(Lista lista, QString& codigo, QString& descricao)
{
    // Each pair must match the columns selected for the same list in AbreLista.
    switch (lista) {
    case Lista::Classificacoes: codigo = QStringLiteral("CODCLASCLI"); descricao = QStringLiteral("DESCRICAO"); break;
    case Lista::Segmentos: codigo = QStringLiteral("CODSEGMENTO"); descricao = QStringLiteral("DESCRICAO"); break;
    case Lista::Vendedores: codigo = QStringLiteral("CODVENDEDOR"); descricao = QStringLiteral("NOME"); break;
    case Lista::Transportadoras: codigo = QStringLiteral("CODTRANSPT"); descricao = QStringLiteral("NOME"); break;
    case Lista::Prazos: codigo = QStringLiteral("CODPRAZO"); descricao = QStringLiteral("DESCRICAO"); break;
    case Lista::Contas: codigo = QStringLiteral("CONTAREDU"); descricao = QStringLiteral("DESCRICAO"); break;
    case Lista::Rotas: codigo = QStringLiteral("CODROTA"); descricao = QStringLiteral("NOMEROTA"); break;
    case Lista::TiposVenda: codigo = QStringLiteral("CODTVENDA"); descricao = QStringLiteral("DESCRICAO"); break;
    case Lista::Paises: codigo = QStringLiteral("CODPAIS"); descricao = QStringLiteral("NOMEPAIS"); break;
    case Lista::Operadoras: codigo = QStringLiteral("CODIGO"); descricao = QStringLiteral("NOME"); break;
    }
}

bool TConsultasCadClie::CodigoPorFantasia(const QString& nomeFantasia, QString& codigo) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select CodCliente,NomeFantasia From Cliente Where NomeFantasia = :PNomeFantasia"));
    q.ParamByName(QStringLiteral("PNomeFantasia")).SetAsString(nomeFantasia);
    // The match is exact. When several customers share the trading name, the first row returned is
    // taken.
    q.Open();
    if (q.IsEmpty())
        return false;
    codigo = q.FieldByName(QStringLiteral("CODCLIENTE")).AsString();
    return true;
}

QString TConsultasCadClie::CodigoPorFone(const QString& fone) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODCLIENTE,FONE FROM CLIENTE WHERE FONE LIKE :PFONE"));
    // The last 5 characters narrow the rows by LIKE, and each candidate's trimmed FONE must then
    // equal fone exactly. For "3333-1234" the pattern is "%-1234%".
    q.ParamByName(QStringLiteral("PFONE")).SetAsString(QLatin1Char('%') + fone.right(5) + QLatin1Char('%'));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("FONE")).AsString().trimmed() == fone)
            return q.FieldByName(QStringLiteral("CODCLIENTE")).AsString();
    // Empty when no row matches exactly.
    return QString();
}

namespace {

bool Existe(TConexao* c, const QString& sql, const QVariant& valor)
{
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    // Every statement given here must use the parameter P1.
    q.ParamByName(QStringLiteral("P1")).SetValue(valor);
    try {
        q.Open();
    } catch (const std::exception&) {
        return false;
    }
    return !q.IsEmpty();
}

} // namespace

bool TConsultasCadClie::CodigoExiste(Lista lista, const QVariant& codigo) const
{
    QString sql;
    switch (lista) {
    case Lista::Classificacoes: sql = QStringLiteral("select CODCLASCLI from CLASCLI where CODCLASCLI = :P1"); break;
    case Lista::Segmentos: sql = QStringLiteral("select CODSEGMENTO from CADSEGM where CODSEGMENTO = :P1"); break;
    case Lista::Vendedores:
        // Only active sellers count as existing, matching the Vendedores list.
        sql = QStringLiteral("select CODVENDEDOR from VENDEND where CODVENDEDOR = :P1 and ATIVO = 'S'");
        break;
    case Lista::Transportadoras: sql = Entidades::Transportadora::SqlCodTransptPorCodTranspt(); break;
    case Lista::Prazos: sql = Entidades::CondicaoPagamento::SqlCodPrazoPorCodPrazo(); break;
    case Lista::Contas: sql = Entidades::ContaContabil::SqlContareduPorContaredu(); break;
    case Lista::Rotas: sql = QStringLiteral("select CODROTA from ROTAS where CODROTA = :P1"); break;
    case Lista::TiposVenda: sql = QStringLiteral("select CODTVENDA from TIPOVENDA where CODTVENDA = :P1"); break;
    case Lista::Paises: sql = QStringLiteral("select CODPAIS from PAISES where CODPAIS = :P1"); break;
    case Lista::Operadoras: sql = QStringLiteral("select CODOPCEL from OPERADORASCEL where CODOPCEL = :P1"); break;
    }
    return Existe(m_conexao, sql, codigo);
}

bool TConsultasCadClie::EstadoExiste(const QString& uf) const
{
    // Reuses Existe, so the entity's statement must take the state as P1.
    return Existe(m_conexao, Entidades::Estado::SqlEstadoPorEstado(), uf);
}

void TConsultasCadClie::AbreCidades(TQuery& q, const QString& uf) const
{
    q.SetConnection(m_conexao);
    q.SQL().SetText(Entidades::Cidade::SqlCodCidadeCidadePorEstadoOrdemCidadeNomeado());
    // The caller's query keeps the cities open; its statement must name the parameter PEstado.
    q.ParamByName(QStringLiteral("PEstado")).SetAsString(uf);
    q.Open();
}

bool TConsultasCadClie::DocumentoDeOutro(const QString& documento, const QString& codCliente) const
{
    TQueryBdeDbExpress q(m_conexao);
    // Rows of the customer being edited are excluded, so keeping one's own document is not
    // reported as a duplicate.
    q.SQL().SetText(QStringLiteral("Select CodCliente from Cliente Where CGCCPF = :PCPFCGC And CodCliente <> :PCodCliente"));
    q.ParamByName(QStringLiteral("PCPFCGC")).SetAsString(documento);
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codCliente);
    q.Open();
    return !q.IsEmpty();
}

QString TConsultasCadClie::CodigoPorDocumento(const QString& documento) const
{
    TQueryBdeDbExpress q(m_conexao);
    // Ordered by code, so the lowest code wins when several customers share the document.
    q.SQL().SetText(QStringLiteral("Select CodCliente from Cliente Where CGCCPF = :PCPFCGC order by CodCliente"));
    q.ParamByName(QStringLiteral("PCPFCGC")).SetAsString(documento);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODCLIENTE")).AsString();
}

bool TConsultasCadClie::PrefixosOperadora(int codOpCel, QString& prefixo, QString& prefixoFim) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select PREFIXO, PREFIXOFIM from OPERADORASCEL where CODOPCEL = :P1"));
    // The code is bound as an integer, unlike the 3-digit text used on screen.
    q.ParamByName(QStringLiteral("P1")).SetAsInteger(codOpCel);
    q.Open();
    if (q.IsEmpty())
        return false;
    // Both prefixes are trimmed. A false result leaves both outputs untouched.
    prefixo = q.FieldByName(QStringLiteral("PREFIXO")).AsString().trimmed();
    prefixoFim = q.FieldByName(QStringLiteral("PREFIXOFIM")).AsString().trimmed();
    return true;
}

QString TConsultasCadClie::OperadoraDoPrefixo(const QString& prefixo) const
{
    TQueryBdeDbExpress q(m_conexao);
    // An operator matches by a single exact prefix when it has no end prefix, or by a range
    // otherwise. The same value is bound under two names because it appears twice in the
    // statement.
    q.SQL().SetText(QStringLiteral("select * from OperadorasCel where (PrefixoFim is Null and Prefixo = :Prefixo) "
                                   "Or (:Prefixo2 between Prefixo and PrefixoFim)"));
    q.ParamByName(QStringLiteral("Prefixo")).SetAsString(prefixo);
    q.ParamByName(QStringLiteral("Prefixo2")).SetAsString(prefixo);
    q.Open();
    // When several operators match, the first row returned is taken. Its code goes through
    // ZeroEsquerda with 3 to match the CODIGO column of the Operadoras list.
    return q.IsEmpty() ? QString() : ZeroEsquerda(q.FieldByName(QStringLiteral("CODOPCEL")).AsString(), 3);
}

QStringList TConsultasCadClie::EnderecoGuardado(const QString& codCliente) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select endereco, bairro, codcidade, estado, cep from cliente where codcliente = :codcliente"));
    q.ParamByName(QStringLiteral("codcliente")).SetAsString(codCliente);
    q.Open();
    if (q.IsEmpty())
        return {};
    // The fixed order is address, district, city code, state, CEP, all trimmed. Callers read the
    // list by position.
    return {q.FieldByName(QStringLiteral("ENDERECO")).AsString().trimmed(),
            q.FieldByName(QStringLiteral("BAIRRO")).AsString().trimmed(),
            q.FieldByName(QStringLiteral("CODCIDADE")).AsString().trimmed(),
            q.FieldByName(QStringLiteral("ESTADO")).AsString().trimmed(),
            q.FieldByName(QStringLiteral("CEP")).AsString().trimmed()};
}

QStringList TConsultasCadClie::Dependentes(const QString& codCliente) const
{
    TQueryBdeDbExpress d(m_conexao);
    d.SQL().SetText(QStringLiteral("select * from Dependente where CodCliente = :PCodCliente"));
    d.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codCliente);
    d.Open();
    QStringList r;
    // Each dependant becomes "name - kinship", both trimmed, in the order the query returns them.
    for (d.First(); !d.Eof(); d.Next())
        r << d.FieldByName(QStringLiteral("NOMEDEPENDENTE")).AsString().trimmed() + QStringLiteral(" - ")
                 + d.FieldByName(QStringLiteral("PARENTESCO")).AsString().trimmed();
    return r;
}

bool TConsultasCadClie::Fornecedor(const QString& codFornec, QString& nome, QString& cgcCpf) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT CODFORNEC, NOME, CGCCPF FROM FORNECE WHERE (CODFORNEC = :PCODFORNEC)"));
    q.ParamByName(QStringLiteral("PCODFORNEC")).SetAsString(codFornec);
    q.Open();
    // When the supplier is missing, nome and cgcCpf are left unchanged.
    if (q.IsEmpty())
        return false;
    nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    cgcCpf = q.FieldByName(QStringLiteral("CGCCPF")).AsString();
    return true;
}

bool TConsultasCadClie::LinhaCliente(const QString& codigo, QVariantMap& linha) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select * From Cliente Where CodCliente = :Cod"));
    q.ParamByName(QStringLiteral("Cod")).SetAsString(codigo);
    q.Open();
    if (q.IsEmpty())
        return false;
    // The map is cleared only once a row is found, so a missing customer leaves the caller's map
    // as it was.
    linha.clear();
    for (const QString& nome : q.DataSet()->FieldNames()) {
        TField* f = q.DataSet()->FindField(nome);
        // Null columns become an invalid QVariant, so callers can tell them from an empty string.
        linha.insert(nome.toUpper(), f->IsNull() ? QVariant() : f->Value());
    }
    return true;
}

TConsultasCadClie::TComplemento TConsultasCadClie::Complemento(const QString& codigo) const
{
    TComplemento r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select Usuario, Data_Lib, EnderecoNfe, NumeroNfe, ComplementoNfe From CompClie "
                                   "Where CodCliente = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codigo);
    q.Open();
    // Without a row in CompClie the default TComplemento is returned.
    if (q.IsEmpty())
        return r;
    r.EnderecoNfe = q.FieldByName(QStringLiteral("ENDERECONFE")).AsString();
    r.NumeroNfe = q.FieldByName(QStringLiteral("NUMERONFE")).AsString();
    r.ComplementoNfe = q.FieldByName(QStringLiteral("COMPLEMENTONFE")).AsString();
    // Only the user name is trimmed; the address fields keep their spaces as stored.
    r.Usuario = q.FieldByName(QStringLiteral("USUARIO")).AsString().trimmed();
    r.DataLib = q.FieldByName(QStringLiteral("DATA_LIB")).AsDate();
    return r;
}

QString TConsultasCadClie::NomeFornecedor(const QString& codFornec) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select NOME From Fornece WHERE (CODFORNEC = :PCODFORNEC)"));
    q.ParamByName(QStringLiteral("PCODFORNEC")).SetAsString(codFornec);
    q.Open();
    // An empty name means the supplier was not found.
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME")).AsString();
}
