/*
 * Reads and rewrites the records attached to a customer: its accounting account per branch, its
 * contacts, and the lookup lists the register offers. Both writers replace rather than merge. They
 * delete every row of the customer, then insert the given rows with the same query object, so an
 * empty list clears the customer's rows. Each TConsultasSatelitesCliente reader opens its own
 * query on the stored connection and returns trimmed texts. LinhasContas combines Filiais,
 * ContasDoCliente and DescricaoConta into grid rows.
 */
#include "registers/customers/SatelitesCliente.h"

#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/ContaContabil.h"

#include <QVariant>

void PGravaContasFiliais(TConexao* conexao, const QString& codigo, const TContasFiliais& contas, const QString& contaCampo,
                         const QString& filialAtual)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("DELETE FROM COMPCLIENTE WHERE (CODCLIENTE = :PCODCLIENTE)"));
    q.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codigo);
    q.ExecSQL();
    q.SQL().SetText(QStringLiteral("INSERT INTO COMPCLIENTE ( CODEMPRESA,  CODCLIENTE,  CONTAREDU) "
                                   "VALUES (:CODEMPRESA, :CODCLIENTE, :CONTAREDU)"));
    // Counts the rows inserted, which decides whether the fallback below runs.
    int gravadas = 0;
    auto insere = [&](const QString& filial, const QString& conta) {
        q.ParamByName(QStringLiteral("CODEMPRESA")).SetAsString(filial);
        q.ParamByName(QStringLiteral("CODCLIENTE")).SetAsString(codigo);
        // The account is written as an integer, so non-numeric text is stored as 0.
        q.ParamByName(QStringLiteral("CONTAREDU")).SetAsInteger(conta.toInt());
        q.ExecSQL();
        ++gravadas;
    };
    for (const auto& [filial, conta] : contas)
        if (!conta.trimmed().isEmpty())
            insere(filial, conta.trimmed());
    // When no branch had an account, a non-blank contaCampo is stored under the current branch;
    // when both are blank, the customer is left with no rows.
    if (gravadas == 0 && !contaCampo.trimmed().isEmpty())
        insere(filialAtual, contaCampo.trimmed());
}

void PGravaContatos(TConexao* conexao, const QString& codigo, const TContatosCliente& contatos)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("Delete From ClienteContatos Where CodCliente = :CodCliente "));
    q.ParamByName(QStringLiteral("CodCliente")).SetAsString(codigo);
    q.ExecSQL();
    q.SQL().SetText(QStringLiteral("INSERT INTO CLIENTECONTATOS (CODCLIENTE, CONTATO, DEPARTAMENTO, TELEFONE, EMAIL, FAX, "
                                   "ENVIAREMAILNFE) VALUES (:CODCLIENTE, :CONTATO, :DEPARTAMENTO, :TELEFONE, :EMAIL, :FAX, "
                                   ":ENVIAREMAILNFE)"));
    // Contacts are inserted in list order, and the customer code is bound again for each one.
    for (const TContatoCliente& c : contatos) {
        q.ParamByName(QStringLiteral("CODCLIENTE")).SetAsString(codigo);
        q.ParamByName(QStringLiteral("CONTATO")).SetAsString(c.Contato);
        q.ParamByName(QStringLiteral("DEPARTAMENTO")).SetAsString(c.Departamento);
        q.ParamByName(QStringLiteral("TELEFONE")).SetAsString(c.Telefone);
        q.ParamByName(QStringLiteral("EMAIL")).SetAsString(c.EMail);
        q.ParamByName(QStringLiteral("FAX")).SetAsString(c.Fax);
        // An empty flag is written as SQL null rather than as an empty string.
        q.ParamByName(QStringLiteral("ENVIAREMAILNFE")).SetValue(c.EnviarNfe.isEmpty() ? QVariant() : QVariant(c.EnviarNfe));
        q.ExecSQL();
    }
}

TContatosCliente TConsultasSatelitesCliente::Contatos(const QString& codCliente) const
{
    TContatosCliente r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select * From ClienteContatos Where ClienteContatos.CodCliente = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codCliente);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const auto texto = [&q](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); };
        TContatoCliente c;
        c.Contato = texto("CONTATO");
        c.Telefone = texto("TELEFONE");
        c.EMail = texto("EMAIL");
        c.Departamento = texto("DEPARTAMENTO");
        c.Fax = texto("FAX");
        // Unlike the other columns, the flag is read untrimmed.
        c.EnviarNfe = q.FieldByName(QStringLiteral("ENVIAREMAILNFE")).AsString();
        r << c;
    }
    return r;
}

QString TConsultasSatelitesCliente::DescricaoConta(const QString& conta) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(Entidades::ContaContabil::SqlDescricaoPorContaredu());
    q.ParamByName(QStringLiteral("P1")).SetAsInteger(conta.toInt());
    q.Open();
    // An account with no match gives an empty description, which LinhasContas shows as question
    // marks.
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
}

QList<QPair<QString, QString>> TConsultasSatelitesCliente::Filiais() const
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress f(m_conexao);
    f.SQL().SetText(QStringLiteral("Select Filiais.CodEmpresa, Filiais.NomeEmpresa From Filiais"));
    f.Open();
    for (f.First(); !f.Eof(); f.Next())
        r.append({f.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed(),
                  f.FieldByName(QStringLiteral("NOMEEMPRESA")).AsString()});
    return r;
}

TContasFiliais TConsultasSatelitesCliente::ContasDoCliente(const QString& codCliente) const
{
    TContasFiliais r;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("SELECT COMPCLIENTE.CODEMPRESA, COMPCLIENTE.CONTAREDU FROM COMPCLIENTE "
                                   "WHERE (CODCLIENTE = :PCODCLIENTE) ORDER BY CODEMPRESA"));
    q.ParamByName(QStringLiteral("PCODCLIENTE")).SetAsString(codCliente);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODEMPRESA")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("CONTAREDU")).AsString().trimmed()});
    return r;
}

// Builds one row per branch: "code - first ten characters of the name", then account, then
// description, with the last two blank until a stored account fills them.
QList<QStringList> TConsultasSatelitesCliente::LinhasContas(const QString& codCliente, const QString& filialAtual,
                                                           QString& contaAtual) const
{
    QList<QStringList> linhas;
    for (const auto& [codFilial, nomeFilial] : Filiais())
        linhas.append({(codFilial + QStringLiteral(" - ") + nomeFilial.left(10)).trimmed(), QString(), QString()});
    // contaAtual is cleared first, so it stays empty for a new customer or when the current branch
    // has no account.
    contaAtual.clear();
    if (codCliente.isEmpty())
        return linhas;
    for (const auto& [filial, conta] : ContasDoCliente(codCliente)) {
        for (QStringList& linha : linhas)
            if (linha.at(0).left(2) == filial) {
                const QString descricao = DescricaoConta(conta);
                linha[1] = conta;
                // Twenty-five question marks mark an account whose description was not found.
                linha[2] = descricao.isEmpty() ? QString(25, QLatin1Char('?')) : descricao;
            }
        // If a branch appears more than once, the later account overwrites both its row and
        // contaAtual.
        if (filial == filialAtual)
            contaAtual = conta;
    }
    return linhas;
}

QVector<QStringList> TConsultasSatelitesCliente::ContasContabeis() const
{
    QVector<QStringList> r;
    TQueryBdeDbExpress q(m_conexao);
    // Each row holds CONTAREDU, CONTAANAL and DESCRICAO in that order, sorted by description.
    q.SQL().SetText(QStringLiteral("select CONTAREDU, CONTAANAL, DESCRICAO from CONTACT order by DESCRICAO"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CONTAREDU")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("CONTAANAL")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed()});
    return r;
}

namespace {

// Runs the query and collects the named code and description columns as trimmed pairs, in the
// order the query returns them.
QList<QPair<QString, QString>> ParesSatelitesCliente(TConexao* conexao, const QString& sql, const char* codigo,
                                                     const char* descricao)
{
    QList<QPair<QString, QString>> r;
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QString::fromLatin1(codigo)).AsString().trimmed(),
                  q.FieldByName(QString::fromLatin1(descricao)).AsString().trimmed()});
    return r;
}

} // namespace

QList<QPair<QString, QString>> TConsultasSatelitesCliente::Prazos() const
{
    // Payment terms as code and description, sorted by description.
    return ParesSatelitesCliente(m_conexao,
                                 QStringLiteral("Select CondPag.CodPrazo, CondPag.Descricao From CondPag Order By Descricao"),
                                 "CODPRAZO", "DESCRICAO");
}

QList<QPair<QString, QString>> TConsultasSatelitesCliente::FormasPagamento() const
{
    // Has no order by, so the pairs come in whatever order the database returns.
    return ParesSatelitesCliente(m_conexao, QStringLiteral("select * from ForPgto"), "CODFORMA", "DESCFORMA");
}
