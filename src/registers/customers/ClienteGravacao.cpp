/*
 * Saves customer records: TGravacaoCliente writes the CLIENTE row through TGravadorRegistro inside
 * a TTransacao, together with the NF-e address in COMPCLIE, the optional Extras steps and a log
 * entry. Each of the four write methods (inclusion, alteration, deactivation, deletion) follows
 * this pattern. The constructor reads once whether card columns exist and which code mode
 * CodClienteEmp holds, and Linha and Inclui depend on both. Free functions below report whether a
 * customer appears in orders, receivables or any other table with a CODCLIENTE column, and make
 * sure the walk-in customer '00000000' exists. Each write method calls Confirma only after all its
 * writes, and rethrows any std::exception as Exception with a message prefix.
 */
#include "registers/customers/ClienteGravacao.h"

#include "core/db/Dicionario.h"

#include "core/Escritores.h"
#include "core/Excecoes.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "core/FuncoesTexto.h"
#include "core/entidades/MovimentoReceber.h"
#include "core/entidades/Parametros.h"

namespace {

// Trims the ends, then collapses runs of spaces to one. A single replace pass can leave pairs
// behind: four spaces become two, then one on the next pass, so the loop repeats until no pair is
// left. Tabs inside the text are not touched.
QString SemBrancosDuplos(QString texto)
{
    texto = texto.trimmed();
    while (texto.contains(QLatin1String("  ")))
        texto.replace(QLatin1String("  "), QLatin1String(" "));
    return texto;
}

// Rows that belong to the customer alone and go with it when it is deleted:
// contacts, NF-e address, accounts per branch, photos, plates, dependants and
// the authorisation and promotion settings. Left behind, a new customer
// given the same code would inherit them.
const char* const kSatelitesCliente[] = {"CLIENTECONTATOS", "COMPCLIE", "COMPCLIENTE", "FOTOCLIENTE", "CLIENTEPLACA",
                                         "DEPENDENTE",      "CLIENTEAUT", "PRODUTOAUT", "CLIENTEPROM"};

// Exact, case-sensitive match against kSatelitesCliente. FTabelasDocumentosCliente uses it so that
// the customer's own rows are not counted as documents.
bool SateliteCliente(const QString& tabela)
{
    for (const char* t : kSatelitesCliente)
        if (tabela == QLatin1String(t))
            return true;
    return false;
}

} // namespace

// m_temCartoes follows the presence of the CARTAO1 column, so older schemas never get card columns
// in Linha. If the parameter query returns no row, CodClienteEmp keeps its prior value. Any value
// other than "M" or "S" makes FGeraCodigoCliente use the prefix "00".
TGravacaoCliente::TGravacaoCliente(TConexao* conexao) : m_conexao(conexao)
{
    m_temCartoes = FCampoExiste(m_conexao, QStringLiteral("CLIENTE"), QStringLiteral("CARTAO1"));
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::ParaCad::SqlPrimeiroCodClienteEmp());
    q.Open();
    if (!q.IsEmpty())
        CodClienteEmp = q.FieldByName(QStringLiteral("CODCLIENTEEMP")).AsString().trimmed();
}

// Built once on first call and shared afterwards. It is the space-separated names plus CAMPOLIVRE1
// to CAMPOLIVRE10. CODCLIENTE is deliberately absent: Inclui adds it itself and Altera uses it
// only as the key.
const QStringList& TGravacaoCliente::ColunasCliente()
{
    static const QStringList colunas = [] {
        QStringList c = QStringLiteral(
            "NOME NOMEFANTASIA ENDERECO BAIRRO CODCIDADE ESTADO CEP CGCCPF INSCEST PESSOA_FJ CONTATO FONE FAX "
            "CODCLASCLI CODSEGMENTO ENDERECOCOB BAIRROCOB CODCIDADECOB ESTADOCOB CEPCOB CODTRANSPT CODVENDEND1 "
            "ENDERECOENT BAIRROENT CODCIDADEENT ESTADOENT CEPENT DT_CADASTRO DT_VALCAD CODPRAZO EMAIL "
            "HOMEPAGE CLIBLOQUEADO ATIVO LIMITECREDITO DT_NASCIMENTO CODFORNEC TIPOCLIENTE CELULAR CODOPCEL "
            "MALADIRETAELETR PREFIXCELULAR PRAZOPGTOLIBERADO FORMAPGTOLIBERADO CODTVENDA RETEMPISCONFIS "
            "CODREPRESENTANTE TIPOVENDA CARENCIADEBITOPDV GRUPOSPRODUTO OUTRASDESPESASNF OPTANTESIMPLES "
            "PROTESTARCLIENTE INSCMUNICIPAL PRAZOPROTESTO RETEMISS CODROTA OBSERVACAO CODPAIS")
                            .split(QLatin1Char(' '));
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("CAMPOLIVRE%1").arg(i);
        return c;
    }();
    return colunas;
}

// Appended by Linha only when the constructor found CARTAO1.
const QStringList& TGravacaoCliente::ColunasCartoes()
{
    static const QStringList colunas = QStringLiteral("CARTAO1 BANDEIRA1 VENCIMENTO1 LIMITE1 CARTAO2 BANDEIRA2 "
                                                      "VENCIMENTO2 LIMITE2")
                                           .split(QLatin1Char(' '));
    return colunas;
}

// Mode "M" means the code is typed by the user, so codigo is returned untouched. Otherwise the
// counter in NCliente for the prefix (company code in mode "S", else "00") is read and written
// back: a missing row is inserted with 1, and an existing 41 becomes 42, giving "00000042" with
// prefix "00". It returns false when that code already exists in Cliente. Because the counter has
// already advanced, the next call tries the next number.
bool TGravacaoCliente::FGeraCodigoCliente(QString& codigo)
{
    if (CodClienteEmp == QLatin1String("M"))
        return true;
    const QString prefixo = CodClienteEmp == QLatin1String("S") ? LoginContext().CodEmpresa : QStringLiteral("00");
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select NumeroClientes From NCliente Where CodEmpresa = :PCodEmpresa"));
    q.ParamByName(QStringLiteral("PCodEmpresa")).SetAsString(prefixo);
    q.Open();
    int numero = 1;
    TQueryBdeDbExpress grava(m_conexao);
    if (q.IsEmpty()) {
        grava.SQL().SetText(QStringLiteral("Insert Into NCliente (CodEmpresa, NumeroClientes) Values (:CodEmpresa, :NumeroClientes)"));
    } else {
        numero = q.FieldByName(QStringLiteral("NUMEROCLIENTES")).AsInteger() + 1;
        grava.SQL().SetText(QStringLiteral("Update NCliente Set NumeroClientes = :NumeroClientes Where CodEmpresa = :CodEmpresa"));
    }
    grava.ParamByName(QStringLiteral("CodEmpresa")).SetAsString(prefixo);
    grava.ParamByName(QStringLiteral("NumeroClientes")).SetValue(numero);
    grava.ExecSQL();
    codigo = prefixo + QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
    TQueryBdeDbExpress existe(m_conexao);
    existe.SQL().SetText(QStringLiteral("Select CodCliente From Cliente Where CodCliente = :Cod"));
    existe.ParamByName(QStringLiteral("Cod")).SetAsString(codigo);
    existe.Open();
    return existe.IsEmpty();
}

// Columns the screen did not supply come out of valores.value() as a null QVariant. They are
// therefore written as null, except for the columns skipped below.
QVariantMap TGravacaoCliente::Linha(const QVariantMap& valores, bool inclusao) const
{
    QVariantMap linha;
    QStringList colunas = ColunasCliente();
    if (m_temCartoes)
        colunas << ColunasCartoes();
    for (const QString& c : std::as_const(colunas)) {
        // Kept as stored on alteration; null on inclusion.
        if (!inclusao && (c == QLatin1String("CODREPRESENTANTE") || c == QLatin1String("TIPOVENDA")))
            continue;
        // Written only when the screen gives them (document typed, supplier
        // field visible, NF-e in use).
        if ((c == QLatin1String("CGCCPF") || c == QLatin1String("CODFORNEC") || c == QLatin1String("CODPAIS"))
            && !valores.contains(c))
            continue;
        linha.insert(c, valores.value(c));
    }
    return linha;
}

// Upsert by first looking for the COMPCLIE row, then inserting or updating it. All three NF-e
// address parts are stored through SemBrancosDuplos.
void TGravacaoCliente::PGravaCompClie(const QString& codigo, const TEnderecoNfe& nfe)
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select CodCliente From CompClie Where CodCliente = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codigo);
    q.Open();
    TQueryBdeDbExpress grava(m_conexao);
    if (q.IsEmpty())
        grava.SQL().SetText(QStringLiteral("INSERT INTO compclie (codcliente, endereconfe, numeronfe, complementonfe) "
                                           "VALUES (:codcliente, :endereconfe, :numeronfe, :complementonfe)"));
    else
        grava.SQL().SetText(QStringLiteral("UPDATE compclie SET endereconfe = :endereconfe, numeronfe = :numeronfe, "
                                           "complementonfe = :complementonfe WHERE codcliente = :codcliente"));
    grava.ParamByName(QStringLiteral("codcliente")).SetAsString(codigo);
    grava.ParamByName(QStringLiteral("endereconfe")).SetAsString(SemBrancosDuplos(nfe.Endereco));
    grava.ParamByName(QStringLiteral("numeronfe")).SetAsString(SemBrancosDuplos(nfe.Numero));
    grava.ParamByName(QStringLiteral("complementonfe")).SetAsString(SemBrancosDuplos(nfe.Complemento));
    grava.ExecSQL();
}

QString TGravacaoCliente::Inclui(QVariantMap valores, const TEnderecoNfe& nfe)
{
    try {
        TTransacao transacao(m_conexao);
        QString codigo = valores.value(QStringLiteral("CODCLIENTE")).toString();
        // Outside manual mode, any CODCLIENTE in valores is replaced by a generated one.
        // AvisoCodigo is called once per attempt and then with an empty string to clear the
        // message.
        if (CodClienteEmp != QLatin1String("M")) {
            do {
                if (AvisoCodigo)
                    AvisoCodigo(QStringLiteral("Verificando código disponível... Aguarde..."));
            } while (!FGeraCodigoCliente(codigo));
            if (AvisoCodigo)
                AvisoCodigo(QString());
        } else if (codigo.trimmed().isEmpty())
            throw Exception(QStringLiteral("Código do cliente não pode ficar em branco."));
        // ATIVO defaults to "S" only when the screen did not send it.
        valores.insert(QStringLiteral("ATIVO"), valores.value(QStringLiteral("ATIVO"), QStringLiteral("S")));
        QVariantMap linha = Linha(valores, true);
        // Added after Linha because CODCLIENTE is not among ColunasCliente.
        linha.insert(QStringLiteral("CODCLIENTE"), codigo);
        TGravadorRegistro gravador(m_conexao, QStringLiteral("CLIENTE"), {QStringLiteral("CODCLIENTE")});
        // Here and in Altera, the integration name is set only when UsarInteg is on. Desativa and
        // Exclui set it unconditionally.
        if (LoginContext().UsarInteg)
            gravador.NomeIntegracao = QStringLiteral("Cliente");
        gravador.Inclui(linha);
        PGravaCompClie(codigo, nfe);
        // Extras is optional. It runs after the CLIENTE and COMPCLIE rows exist, inside the same
        // transaction.
        if (Extras) {
            Extras->AtualizaCodigoConsultas(m_conexao, codigo);
            Extras->GravaContasFiliais(m_conexao, codigo);
            Extras->GravaContatos(m_conexao, codigo);
        }
        GravaMovLogDbx(QStringLiteral("Cliente"), codigo, QStringLiteral("I"), QString(), m_conexao);
        transacao.Confirma();
        return codigo;
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Ocorreu um erro durante a inclusão do cliente:\n") + QString::fromUtf8(e.what()));
    }
}

void TGravacaoCliente::Altera(const QString& codigo, QVariantMap valores, const TEnderecoNfe& nfe)
{
    try {
        TTransacao transacao(m_conexao);
        TGravadorRegistro gravador(m_conexao, QStringLiteral("CLIENTE"), {QStringLiteral("CODCLIENTE")});
        if (LoginContext().UsarInteg)
            gravador.NomeIntegracao = QStringLiteral("Cliente");
        // Linha(valores, false) leaves out CODREPRESENTANTE and TIPOVENDA, so their stored values
        // survive an alteration.
        gravador.Altera({{QStringLiteral("CODCLIENTE"), codigo}}, Linha(valores, false));
        PGravaCompClie(codigo, nfe);
        if (Extras) {
            Extras->AtualizaCodigoConsultas(m_conexao, codigo);
            Extras->GravaContasFiliais(m_conexao, codigo);
            Extras->GravaContatos(m_conexao, codigo);
        }
        GravaMovLogDbx(QStringLiteral("Cliente"), codigo, QStringLiteral("A"), QString(), m_conexao);
        transacao.Confirma();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Ocorreu um erro durante a alteração do cliente:\n") + QString::fromUtf8(e.what()));
    }
}

// Deactivation only sets ATIVO to "N". The row, COMPCLIE and satellite rows all stay.
void TGravacaoCliente::Desativa(const QString& codigo)
{
    try {
        TTransacao transacao(m_conexao);
        TGravadorRegistro gravador(m_conexao, QStringLiteral("CLIENTE"), {QStringLiteral("CODCLIENTE")});
        gravador.NomeIntegracao = QStringLiteral("Cliente");
        gravador.Altera({{QStringLiteral("CODCLIENTE"), codigo}}, {{QStringLiteral("ATIVO"), QStringLiteral("N")}});
        GravaMovLogDbx(QStringLiteral("Cliente"), codigo, QStringLiteral("D"), QString(), m_conexao);
        transacao.Confirma();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Ocorreu um erro durante a alteração do cliente:\n") + QString::fromUtf8(e.what()));
    }
}

void TGravacaoCliente::Exclui(const QString& codigo)
{
    try {
        TTransacao transacao(m_conexao);
        // The log entry is written before the rows are removed, still within the same transaction.
        GravaMovLogDbx(QStringLiteral("Cliente"), codigo, QStringLiteral("E"), QString(), m_conexao);
        TGravadorRegistro gravador(m_conexao, QStringLiteral("CLIENTE"), {QStringLiteral("CODCLIENTE")});
        gravador.NomeIntegracao = QStringLiteral("Cliente");
        gravador.Exclui({{QStringLiteral("CODCLIENTE"), codigo}});
        TQueryBdeDbExpress q(m_conexao);
        // Tables absent from this database are skipped. The same query object is reused, with new
        // SQL text for each table; the table name comes from the fixed kSatelitesCliente list.
        for (const char* tabela : kSatelitesCliente) {
            if (!FTabelaExiste(m_conexao, QString::fromLatin1(tabela)))
                continue;
            q.SQL().SetText(QStringLiteral("delete from %1 where CODCLIENTE = :PCodCliente").arg(QLatin1String(tabela)));
            q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codigo);
            q.ExecSQL();
        }
        transacao.Confirma();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Ocorreu um erro durante a exclusão do cliente:\n") + QString::fromUtf8(e.what()));
    }
}

// Reports whether the customer has at least one PEDIDOC order. An empty CodEmpresa drops the
// company filter entirely. Both codes go through ZeroEsquerda with widths 8 and 2 before binding.
bool FMontaSqlPedidoC(TConexao* conexao, const QString& CodEmpresa, const QString& CodCliente)
{
    TQueryBdeDbExpress q(conexao);
    QString sql = QStringLiteral("SELECT FIRST 1 PEDIDOC.CODPEDIDO FROM PEDIDOC WHERE (CODCLIENTE = :PCODCLIENTE)");
    if (!CodEmpresa.isEmpty())
        sql += QStringLiteral(" AND (CODEMPRESA = :PCODEMPRESA)");
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(ZeroEsquerda(CodCliente, 8));
    if (!CodEmpresa.isEmpty())
        q.ParamByName(QStringLiteral("PCODEMPRESA")).SetAsString(ZeroEsquerda(CodEmpresa, 2));
    q.Open();
    return !q.IsEmpty();
}

// Builds the receivables query on the caller's q. The first non-empty filter opens with WHERE and
// the rest use AND, each bound to a parameter named P plus the column. With only CodCliente and
// TipoMov given, this yields "WHERE (CODCLIENTE = :PCODCLIENTE)" and "AND (TIPOMOV = :PTIPOMOV)".
// With every filter empty, there is no WHERE at all. Values are bound as given, without
// ZeroEsquerda, and q is left open for the caller.
bool FMontaSqlMoviRec(TQueryBdeDbExpress& q, const QString& CodEmpresa, const QString& TipoDocto,
                      const QString& CodDocto, const QString& CodCliente, const QString& TipoMov, const QString& ordem)
{
    const QList<QPair<QString, QString>> condicoes = {{QStringLiteral("CODEMPRESA"), CodEmpresa},
                                                      {QStringLiteral("TIPODOCTO"), TipoDocto},
                                                      {QStringLiteral("CODDOCTO"), CodDocto},
                                                      {QStringLiteral("CODCLIENTE"), CodCliente},
                                                      {QStringLiteral("TIPOMOV"), TipoMov}};
    QStringList sql{Entidades::MovimentoReceber::SqlLinhas()};
    bool primeira = true;
    for (const auto& c : condicoes) {
        if (c.second.isEmpty())
            continue;
        sql << QStringLiteral("%1(%2 = :P%2)").arg(primeira ? QStringLiteral("WHERE ") : QStringLiteral("AND "), c.first);
        primeira = false;
    }
    if (!ordem.isEmpty())
        sql << QStringLiteral("ORDER BY ") + ordem;
    q.SQL().SetText(sql.join(QLatin1Char('\n')));
    for (const auto& c : condicoes)
        if (!c.second.isEmpty())
            q.ParamByName(QStringLiteral("P") + c.first).SetAsString(c.second);
    q.Open();
    return !q.IsEmpty();
}

// Lists, from the Firebird system tables, every user table (no views) that has a CODCLIENTE
// column, sorted by name. It excludes CLIENTE itself, PEDIDOC and MOVIREC, which
// FClienteMovimentado checks first, and the satellite tables.
QStringList FTabelasDocumentosCliente(TConexao* conexao)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral(
        "select trim(F.RDB$RELATION_NAME) as TABELA from RDB$RELATION_FIELDS F join RDB$RELATIONS R on "
        "R.RDB$RELATION_NAME = F.RDB$RELATION_NAME where F.RDB$FIELD_NAME = 'CODCLIENTE' and "
        "coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and R.RDB$VIEW_BLR is null order by 1"));
    q.Open();
    QStringList tabelas;
    for (; !q.Eof(); q.Next()) {
        // The SQL trim is repeated here because relation names in RDB$ tables are padded.
        const QString t = q.FieldByName(QStringLiteral("TABELA")).AsString().trimmed();
        if (t != QLatin1String("CLIENTE") && t != QLatin1String("PEDIDOC") && t != QLatin1String("MOVIREC")
            && !SateliteCliente(t))
            tabelas << t;
    }
    return tabelas;
}

// Stops at the first hit: orders first, then receivables, then one query per table from
// FTabelasDocumentosCliente. A customer with no rows anywhere costs one query for every listed
// table.
bool FClienteMovimentado(TConexao* conexao, const QString& CodCliente)
{
    if (FMontaSqlPedidoC(conexao, QString(), CodCliente))
        return true;
    const QString codigo = ZeroEsquerda(CodCliente, 8);
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("SELECT FIRST 1 CODCLIENTE FROM MOVIREC WHERE CODCLIENTE = :PCODCLIENTE"));
    q.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codigo);
    q.Open();
    if (!q.IsEmpty())
        return true;
    // Invoices, quotes, cheques, cards, sheets, optical records, fuel
    // sales...: every table that names the customer, the customer's own
    // satellite rows apart.
    for (const QString& tabela : FTabelasDocumentosCliente(conexao))
        if (FExisteLinha(conexao, QStringLiteral("select first 1 1 from %1 where CODCLIENTE = :P1").arg(tabela), {codigo}))
            return true;
    return false;
}

// Creates the walk-in customer with fixed code '00000000' when it is missing. Columns not named in
// the insert get whatever the database assigns.
void PGaranteClienteAvulso(TConexao* conexao)
{
    TTransacao transacao(conexao);
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("select CODCLIENTE from CLIENTE where CODCLIENTE = '00000000'"));
    q.Open();
    // Returns before Confirma when the row already exists, since nothing has been written.
    if (!q.IsEmpty())
        return;
    q.SQL().SetText(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, ENDERECO, BAIRRO, ESTADO, PESSOA_FJ) "
                                   "values ('00000000', 'CLIENTE AVULSO', 'CLIENTE AVULSO', 'RUA', 'BAIRRO', 'MG', 'F')"));
    q.ExecSQL();
    transacao.Confirma();
}
