/*
 * Runs the supplier register's reads and writes on the connection in m_con, each through a query
 * built, bound and run on the spot. Two local helpers, Linhas and Pares, turn a statement's rows
 * into string lists or (key, text) pairs and back most of the lists. Single values and existence
 * checks go through FPrimeiroTexto and FExisteLinha. Each satellite table (contacts, product
 * lines, accounts per branch) is written by deleting all of the supplier's rows and then inserting
 * the given ones, so a save replaces the whole set. VinculaCliente and ExcluiDependentes keep
 * CLIENTE.CODFORNEC pointing at a supplier only from the customer linked to it.
 */
#include "registers/suppliers/ConsultasFornecedor.h"

#include "core/GravadorRegistro.h"
#include "core/db/Query.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/ContaContabil.h"
#include "core/entidades/Filial.h"
#include "core/entidades/Fornecedor.h"
#include "core/entidades/Linha.h"
#include "core/entidades/PlanoContas.h"
#include "core/entidades/TipoFornecedor.h"

namespace {

// The rows of a statement, the given columns as stored.
QVector<QStringList> Linhas(TConexao* c, const QString& sql, const QStringList& colunas, const QVariantList& p = {})
{
    // Each row becomes one string list holding the named columns in the order given. A statement
    // with no rows gives an empty vector.
    QVector<QStringList> r;
    TQueryBdeDbExpress q(c);
    q.SQL().SetText(sql);
    // Parameters are bound by position, so p must list the values in the order their placeholders
    // appear in the statement, whatever their names.
    for (int i = 0; i < p.size(); ++i)
        q.Params().Items(i).SetValue(p[i]);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        QStringList linha;
        for (const QString& coluna : colunas)
            linha << q.FieldByName(coluna).AsString();
        r << linha;
    }
    return r;
}

// Reads exactly the two named columns and pairs them as (key, text), keeping the statement's row
// order.
QList<QPair<QString, QString>> Pares(TConexao* c, const QString& sql, const QString& chave, const QString& texto,
                                     const QVariantList& p = {})
{
    QList<QPair<QString, QString>> r;
    for (const QStringList& l : Linhas(c, sql, {chave, texto}, p))
        r.append({l[0], l[1]});
    return r;
}

} // namespace

// The column name becomes part of the statement's text, not a bound parameter. The value comes
// back as FPrimeiroTexto reads it from PARACAD.
QString TConsultasFornecedor::FParametro(const QString& coluna) const
{
    return FPrimeiroTexto(m_con, QStringLiteral("select %1 from PARACAD").arg(coluna));
}

// Same as FParametro, but reads from PARAFAT.
QString TConsultasFornecedor::FParametroFat(const QString& coluna) const
{
    return FPrimeiroTexto(m_con, QStringLiteral("select %1 from PARAFAT").arg(coluna));
}

QList<QPair<QString, QString>> TConsultasFornecedor::FTiposFornecedor() const
{
    return Pares(m_con, Entidades::TipoFornecedor::SqlCodTipoDescTipoOrdemDescTipo(), QStringLiteral("CODTIPO"),
                 QStringLiteral("DESCTIPO"));
}

QList<QPair<QString, QString>> TConsultasFornecedor::FContasContabeis() const
{
    // Offers only analytic accounts (ANALSINT 'A') whose analytic code starts with 2 or 3. The
    // text reads "DESCRICAO - CONTAANAL", and coalesce keeps a null analytic code from blanking
    // the whole text, giving "DESCRICAO - " instead.
    return Pares(m_con,
                 QStringLiteral("select CONTAREDU, DESCRICAO || ' - ' || coalesce(CONTAANAL, '') as TEXTO from CONTACT "
                                "where (CONTAANAL like '2%' or CONTAANAL like '3%') and ANALSINT = 'A' "
                                "order by DESCRICAO, CONTAANAL"),
                 QStringLiteral("CONTAREDU"), QStringLiteral("TEXTO"));
}

QList<QPair<QString, QString>> TConsultasFornecedor::FContasCaixa() const
{
    return Pares(m_con,
                 Entidades::PlanoContas::SqlContasDebitoOrdemDescricao(),
                 QStringLiteral("CONTACX"), QStringLiteral("DESCRICAO"));
}

// ---- Checks and look-ups ----------------------------------------------------

QString TConsultasFornecedor::FNomeCliente(const QString& codCliente) const
{
    return Entidades::Cliente::Nome(m_con, codCliente);
}

TClienteFornecedor TConsultasFornecedor::FCliente(const QString& codCliente) const
{
    TClienteFornecedor r;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("select NOME, CGCCPF from CLIENTE where CODCLIENTE = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).SetValue(codCliente);
    q.Open();
    // When no customer has the code, the result keeps Encontrado false and empty Nome and CgcCpf.
    if (q.IsEmpty())
        return r;
    r.Encontrado = true;
    r.Nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    r.CgcCpf = q.FieldByName(QStringLiteral("CGCCPF")).AsString();
    return r;
}

QMap<QString, QString> TConsultasFornecedor::FDadosCliente(const QString& codCliente, const QStringList& colunas) const
{
    QMap<QString, QString> r;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(Entidades::Cliente::SqlLinhaPorCodCliente());
    q.ParamByName(QStringLiteral("P1")).SetValue(codCliente);
    q.Open();
    // With no customer row the map stays empty. Otherwise it holds one entry per requested column,
    // even one whose value is empty.
    if (q.IsEmpty())
        return r;
    for (const QString& c : colunas)
        r.insert(c, q.FieldByName(c).AsString());
    return r;
}

bool TConsultasFornecedor::FTipoCadastrado(const QString& codTipo) const
{
    return Entidades::TipoFornecedor::Existe(m_con, codTipo);
}

bool TConsultasFornecedor::FDocumentoRepetido(const QString& digitos, const QString& codFornec) const
{
    // The supplier's own code is excluded, so saving a supplier with the document it already has
    // is not counted as a repeat.
    return FExisteLinha(m_con, QStringLiteral("select CGCCPF from FORNECE where CGCCPF = :P1 and CODFORNEC <> :P2"),
                        {digitos, codFornec});
}

TFornecedorAchado TConsultasFornecedor::FFornecedor(const QString& codFornec) const
{
    TFornecedorAchado r;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(Entidades::Fornecedor::SqlNomeAtivoPorCodFornec());
    q.ParamByName(QStringLiteral("PCodFornec")).SetValue(codFornec);
    q.Open();
    // When the code is not found, Encontrado stays false and Nome and Ativo stay empty.
    if (q.IsEmpty())
        return r;
    r.Encontrado = true;
    r.Nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    r.Ativo = q.FieldByName(QStringLiteral("ATIVO")).AsString();
    return r;
}

QString TConsultasFornecedor::FCodigoPorDocumento(const QString& digitos) const
{
    return Entidades::Fornecedor::CodFornecPorCgcCpf(m_con, digitos);
}

QString TConsultasFornecedor::FCodigoPorFantasia(const QString& nomeFantasia) const
{
    // Several suppliers can share a trade name; "first 1" returns just one of their codes.
    return FPrimeiroTexto(m_con, QStringLiteral("select first 1 CODFORNEC from FORNECE where NOMEFANTASIA = :P1"),
                          {nomeFantasia});
}

QString TConsultasFornecedor::FDescricaoConta(const QString& contaRedu) const
{
    bool numero = false;
    // The text is trimmed before conversion, so " 12 " reads as account 12. "12a" or an empty text
    // is not a number and gives an empty description without querying.
    const int conta = contaRedu.trimmed().toInt(&numero);
    if (!numero)
        return QString();
    return Entidades::ContaContabil::Descricao(m_con, conta);
}

bool TConsultasFornecedor::FContaCadastrada(int contaRedu) const
{
    return Entidades::ContaContabil::Existe(m_con, contaRedu);
}

bool TConsultasFornecedor::FContaCaixaCadastrada(const QString& conta) const
{
    return FExisteLinha(m_con, QStringLiteral("select CONTACX from PCONTAS where CONTACX = :P1"), {conta});
}

// Looks at MOVIPAG, NFENTRC, DOCUPAG and OCCABEC in that order and returns true at the first table
// holding a row for the code. False means none of the four has one.
bool TConsultasFornecedor::FTemMovimento(const QString& codFornec) const
{
    // Payables and purchase orders count as well: the money owed and the
    // goods ordered keep their supplier.
    for (const char* tabela : {"MOVIPAG", "NFENTRC", "DOCUPAG", "OCCABEC"})
        if (FExisteLinha(m_con,
                         QStringLiteral("select first 1 1 from %1 where CODFORNEC = :P1").arg(QString::fromLatin1(tabela)),
                         {codFornec}))
            return true;
    return false;
}

bool TConsultasFornecedor::FOperacaoPedeCliente() const
{
    // True as soon as any operation in CDOPERC has one of the consignment flags, or is a sale
    // return of type '9'.
    return FExisteLinha(m_con,
                        QStringLiteral("select first 1 CODOPER from CDOPERC where ENTCONSIG = 'S' or DEVCONSIG = 'S' or "
                                       "SAIDCONSIG = 'S' or DEVCONSIGNAOVEND = 'S' or (DEVVENDA = 'S' and TPOPERACAO = '9')"));
}

// ---- Stepping ---------------------------------------------------------------

QString TConsultasFornecedor::FVizinhoPorNome(bool proximo, const QString& nome) const
{
    // min of the names above the given one is the next name alphabetically, and max of those below
    // is the previous one. For example, with ANA, BETO and CARLA, stepping forward from BETO gives
    // CARLA. Because the comparison is strict, suppliers sharing a name are reached as that one
    // name. An empty result means the end was reached.
    return FPrimeiroTexto(
        m_con,
        proximo ? QStringLiteral("select min(NOME) from FORNECE where NOME > :P1 and CODFORNEC not starting with 'F'")
                : QStringLiteral("select max(NOME) from FORNECE where NOME < :P1 and CODFORNEC not starting with 'F'"),
        {nome});
}

QString TConsultasFornecedor::FCodigoPorNome(const QString& nome) const
{
    // Turns a name found by FVizinhoPorNome back into a code. When several suppliers share the
    // name, "first 1" picks just one of them.
    return FPrimeiroTexto(m_con, QStringLiteral("select first 1 CODFORNEC from FORNECE where NOME = :P1"), {nome});
}

QString TConsultasFornecedor::FVizinhoPorCodigo(bool proximo, const QString& codFornec) const
{
    // Same stepping as FVizinhoPorNome, but over the code's own ordering. The comparison is on the
    // code text, so the order is by characters, not by numeric value.
    return FPrimeiroTexto(m_con,
                          proximo ? QStringLiteral("select min(CODFORNEC) from FORNECE where CODFORNEC > :P1 and "
                                                   "CODFORNEC not starting with 'F'")
                                  : QStringLiteral("select max(CODFORNEC) from FORNECE where CODFORNEC < :P1 and "
                                                   "CODFORNEC not starting with 'F'"),
                          {codFornec});
}

// ---- Satellites -------------------------------------------------------------

QVector<QStringList> TConsultasFornecedor::FContatos(const QString& codFornec) const
{
    // Each contact comes back as five strings in the order CONTATO, TELEFONE, EMAIL, DEPARTAMENTO,
    // FAX. GravaContatos expects the same order.
    return Linhas(m_con, QStringLiteral("select * from FORNECCONTATOS where CODFORNEC = :PCODFORNEC"),
                  {QStringLiteral("CONTATO"), QStringLiteral("TELEFONE"), QStringLiteral("EMAIL"),
                   QStringLiteral("DEPARTAMENTO"), QStringLiteral("FAX")},
                  {codFornec});
}

// Replaces all of the supplier's contacts with the given list. An empty list leaves the supplier
// with no contacts.
void TConsultasFornecedor::GravaContatos(const QString& codFornec, const QVector<QStringList>& contatos) const
{
    TQueryBdeDbExpress apaga(m_con);
    apaga.SQL().SetText(QStringLiteral("delete from FORNECCONTATOS where CODFORNEC = :PCODFORNEC"));
    apaga.ParamByName(QStringLiteral("PCODFORNEC")).SetValue(codFornec);
    apaga.ExecSQL();
    // One prepared insert is reused for every contact, with its parameters reset before each
    // ExecSQL.
    TQueryBdeDbExpress inclui(m_con);
    inclui.SQL().SetText(QStringLiteral("insert into FORNECCONTATOS (CODFORNEC, CONTATO, TELEFONE, EMAIL, DEPARTAMENTO, "
                                        "FAX) values (:CODFORNEC, :CONTATO, :TELEFONE, :EMAIL, :DEPARTAMENTO, :FAX)"));
    for (const QStringList& c : contatos) {
        inclui.ParamByName(QStringLiteral("CODFORNEC")).SetValue(codFornec);
        // value(i) yields an empty string for a position the list lacks, so a contact with fewer
        // than five fields still inserts, leaving the rest empty.
        inclui.ParamByName(QStringLiteral("CONTATO")).SetValue(c.value(0));
        inclui.ParamByName(QStringLiteral("TELEFONE")).SetValue(c.value(1));
        inclui.ParamByName(QStringLiteral("EMAIL")).SetValue(c.value(2));
        inclui.ParamByName(QStringLiteral("DEPARTAMENTO")).SetValue(c.value(3));
        inclui.ParamByName(QStringLiteral("FAX")).SetValue(c.value(4));
        inclui.ExecSQL();
    }
}

// Unlike Pares, the code is read as an integer, matching LINHASFORNEC.CODLINHA and GravaLinhas.
QList<QPair<int, QString>> TConsultasFornecedor::FLinhas() const
{
    QList<QPair<int, QString>> r;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(Entidades::Linha::SqlCodLinhaDescricaoOrdemDescricao());
    q.Open();
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODLINHA")).AsInteger(), q.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return r;
}

QList<int> TConsultasFornecedor::FLinhasDoFornecedor(const QString& codFornec) const
{
    QList<int> linhas;
    TQueryBdeDbExpress q(m_con);
    q.SQL().SetText(QStringLiteral("select CODLINHA from LINHASFORNEC where CODFORNEC = :P1"));
    q.ParamByName(QStringLiteral("P1")).SetValue(codFornec);
    q.Open();
    for (; !q.Eof(); q.Next())
        linhas << q.FieldByName(QStringLiteral("CODLINHA")).AsInteger();
    return linhas;
}

// Deletes every line of the supplier and then inserts the given codes. Any code repeated in the
// list is inserted once per occurrence.
void TConsultasFornecedor::GravaLinhas(const QString& codFornec, const QList<int>& linhas) const
{
    TQueryBdeDbExpress apaga(m_con);
    apaga.SQL().SetText(QStringLiteral("delete from LINHASFORNEC where CODFORNEC = :P1"));
    apaga.ParamByName(QStringLiteral("P1")).SetValue(codFornec);
    apaga.ExecSQL();
    TQueryBdeDbExpress inclui(m_con);
    inclui.SQL().SetText(QStringLiteral("insert into LINHASFORNEC (CODFORNEC, CODLINHA) values (:P1, :PCodLinha)"));
    for (int linha : linhas) {
        inclui.ParamByName(QStringLiteral("P1")).SetValue(codFornec);
        inclui.ParamByName(QStringLiteral("PCodLinha")).SetValue(linha);
        inclui.ExecSQL();
    }
}

QList<QPair<QString, QString>> TConsultasFornecedor::FFiliais() const
{
    return Pares(m_con, Entidades::Filial::SqlCodEmpresaNomeEmpresaOrdemCodEmpresa(),
                 QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"));
}

// Each pair is (CODEMPRESA, CONTAREDU as text), ordered by branch. FContasDasFiliais and
// GravaContasPorFilial work on the same shape.
QList<QPair<QString, QString>> TConsultasFornecedor::FContasPorFilial(const QString& codFornec) const
{
    return Pares(m_con,
                 QStringLiteral("select CODEMPRESA, CONTAREDU from COMPFORNECE where CODFORNEC = :PCODFORNEC "
                                "order by CODEMPRESA"),
                 QStringLiteral("CODEMPRESA"), QStringLiteral("CONTAREDU"), {codFornec});
}

// Builds the whole per-branch grid: one row per branch from FFiliais, then fills in the supplier's
// accounts.
QVector<TContaFilialFornecedor> TConsultasFornecedor::FContasDasFiliais(const QString& codFornec) const
{
    QVector<TContaFilialFornecedor> linhas;
    for (const auto& [empresa, nome] : FFiliais())
        linhas.append({empresa, (empresa + QStringLiteral(" - ") + nome.left(10)).trimmed(), QString(), QString()});
    // A new supplier (empty code) gets the bare branch list without reading COMPFORNECE.
    if (codFornec.isEmpty())
        return linhas;
    for (const auto& [empresa, conta] : FContasPorFilial(codFornec))
        for (TContaFilialFornecedor& l : linhas) {
            // A row takes the account when the first two characters of its shown text equal the
            // branch code. Codes of any other length therefore find no row. Every row that matches
            // is filled, not only the first.
            if (l.Filial.left(2) != empresa)
                continue;
            l.Conta = conta;
            l.Descricao = FDescricaoConta(conta);
            // When FDescricaoConta finds nothing, the description becomes 25 question marks. That
            // happens for an account no longer registered or a non-numeric value.
            if (l.Descricao.isEmpty())
                l.Descricao = QString(25, QLatin1Char('?'));
        }
    return linhas;
}

QVector<QStringList> TConsultasFornecedor::FContasPassivo() const
{
    // Selects the same accounts as FContasContabeis, but returns the three columns separately
    // instead of one joined text.
    return Linhas(m_con,
                  QStringLiteral("select CONTAREDU, CONTAANAL, DESCRICAO from CONTACT "
                                 "where (CONTAANAL like '2%' or CONTAANAL like '3%') and ANALSINT = 'A' "
                                 "order by DESCRICAO, CONTAANAL"),
                  {QStringLiteral("CONTAREDU"), QStringLiteral("CONTAANAL"), QStringLiteral("DESCRICAO")});
}

// Replaces all of the supplier's per-branch accounts with the given pairs (branch, account).
void TConsultasFornecedor::GravaContasPorFilial(const QString& codFornec, const QList<QPair<QString, QString>>& contas) const
{
    TQueryBdeDbExpress apaga(m_con);
    apaga.SQL().SetText(QStringLiteral("delete from COMPFORNECE where CODFORNEC = :PCODFORNEC"));
    apaga.ParamByName(QStringLiteral("PCODFORNEC")).SetValue(codFornec);
    apaga.ExecSQL();
    TQueryBdeDbExpress inclui(m_con);
    inclui.SQL().SetText(QStringLiteral("insert into COMPFORNECE (CODEMPRESA, CODFORNEC, CONTAREDU) "
                                        "values (:CODEMPRESA, :CODFORNEC, :CONTAREDU)"));
    for (const auto& [empresa, conta] : contas) {
        inclui.ParamByName(QStringLiteral("CODEMPRESA")).SetValue(empresa);
        inclui.ParamByName(QStringLiteral("CODFORNEC")).SetValue(codFornec);
        // The account goes in as an integer. toInt turns non-numeric text, including an empty one,
        // into 0.
        inclui.ParamByName(QStringLiteral("CONTAREDU")).SetValue(conta.toInt());
        inclui.ExecSQL();
    }
}

void TConsultasFornecedor::VinculaCliente(const QString& codFornec, const QString& codCliente) const
{
    TQueryBdeDbExpress solta(m_con);
    // First releases every other customer that points at this supplier, so at most the chosen
    // customer keeps the link.
    solta.SQL().SetText(QStringLiteral("update CLIENTE set CODFORNEC = null where CODFORNEC = :P1 and "
                                       "CODCLIENTE <> :P2"));
    solta.ParamByName(QStringLiteral("P1")).SetValue(codFornec);
    solta.ParamByName(QStringLiteral("P2")).SetValue(codCliente);
    solta.ExecSQL();
    // With no customer code, only the release runs and no customer is linked.
    if (codCliente.isEmpty())
        return;
    TQueryBdeDbExpress liga(m_con);
    liga.SQL().SetText(QStringLiteral("update CLIENTE set CODFORNEC = :P1 where CODCLIENTE = :P2"));
    liga.ParamByName(QStringLiteral("P1")).SetValue(codFornec);
    liga.ParamByName(QStringLiteral("P2")).SetValue(codCliente);
    liga.ExecSQL();
}

// Deletes the supplier's rows in FORNECCONTATOS, LINHASFORNEC and COMPFORNECE. It does not touch
// FORNECE itself.
void TConsultasFornecedor::ExcluiDependentes(const QString& codFornec) const
{
    // Its satellites and a customer's back link go with it, so that a
    // supplier that later takes the same code inherits nothing.
    for (const char* tabela : {"FORNECCONTATOS", "LINHASFORNEC", "COMPFORNECE"}) {
        TQueryBdeDbExpress q(m_con);
        q.SQL().SetText(QStringLiteral("delete from %1 where CODFORNEC = :P1").arg(QString::fromLatin1(tabela)));
        q.ParamByName(QStringLiteral("P1")).SetValue(codFornec);
        q.ExecSQL();
    }
    // Unlike VinculaCliente, this clears the link on every customer pointing at the supplier, with
    // no exception.
    TQueryBdeDbExpress cliente(m_con);
    cliente.SQL().SetText(QStringLiteral("update CLIENTE set CODFORNEC = null where CODFORNEC = :P1"));
    cliente.ParamByName(QStringLiteral("P1")).SetValue(codFornec);
    cliente.ExecSQL();
}

// Static: works only on the given table and needs no connection of its own.
void TConsultasFornecedor::AbrePesquisa(TTable& t, bool fantasia, bool contendo, const QString& texto)
{
    t.SetWhere(fantasia ? QStringLiteral("upper(NOMEFANTASIA) like :PNOME") : QStringLiteral("upper(NOME) like :PNOME"));
    // A leading "%" is added only for `contendo`, and a trailing one always, after the text is
    // upper-cased. For example, "silva" gives "%SILVA%" when contendo is set and "SILVA%"
    // otherwise. Compared against upper(NOME) or upper(NOMEFANTASIA), this makes the search
    // case-insensitive.
    t.ParamByName(QStringLiteral("PNOME"))
        .SetValue((contendo ? QStringLiteral("%") : QString()) + texto.toUpper() + QLatin1Char('%'));
    t.Open();
}
