/*
 * Checks and formats the values of a customer's registration sheet, and reads and writes
 * FICHACADASTRAL rows together with the CLIENTE row each one belongs to. The ficha helpers need no
 * database: they check typed months and dates, split a mobile into prefix and number, punctuate a
 * CPF/CNPJ and classify its digits. TGravacaoFichaCadastral runs parameterized queries on
 * m_conexao. Inclui, Altera and Exclui each open a TTransacao and call Confirma only as their last
 * step. Inclui first finds or creates the customer through FCadastraCliente and only then takes
 * the sheet number; Altera also copies the sheet's data onto CLIENTE through DadosClienteDaFicha.
 * The name search builds its select list and its grid cells from the one ColunasPesquisa list, so
 * the two stay in step.
 */
#include "registers/customers/FichaCadastralGravacao.h"

#include "core/FuncoesDocumento.h"
#include "core/GravadorRegistro.h"
#include "core/LoginContext.h"
#include "core/FuncoesTexto.h"
#include "core/db/Transacao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "registers/customers/ClienteGravacao.h"
#include "core/entidades/Cidade.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/Estado.h"
#include "core/entidades/Parametros.h"

#include <QLocale>

namespace ficha {

// The text is trimmed before parsing, so blank input passes. Anything toInt rejects, such as "1a",
// fails, and so do numbers outside 0..12, such as "13" or "-1".
QString FChecaMesesResidencia(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QString();
    bool ok = false;
    const int meses = t.toInt(&ok);
    if (!ok || meses < 0 || meses > 12)
        return QStringLiteral("Número de meses inválido.");
    return QString();
}

// The month comes from the first two digits and the year from the last four, so six digits are
// required. "13xxxx" fails the mes > 12 test. "00xxxx" passes that test but builds an invalid
// QDate, so it gets the "Data inválida!" message.
QString FChecaMesAno(const QString& texto, const QDate& hoje, bool admissao)
{
    const QString digitos = FSoNumeros(texto);
    if (digitos.isEmpty())
        return QString();
    if (digitos.size() != 6)
        return QStringLiteral("Data inválida.");
    const int mes = digitos.left(2).toInt();
    const int ano = digitos.mid(2).toInt();
    if (mes > 12)
        return QStringLiteral("Data inválida.");
    const QDate data(ano, mes, 1);
    if (!data.isValid())
        return QStringLiteral("Data inválida!");
    // Both sides are the first day of a month, so any day of the current month passes and only a
    // later month fails. The admissao flag only chooses the wording.
    if (data > QDate(hoje.year(), hoje.month(), 1))
        return admissao ? QStringLiteral("A Data de admissão não pode ser maior que a data atual.")
                        : QStringLiteral("A Data não pode ser maior que a data atual.");
    return QString();
}

// A null or invalid QDate passes, and so does today's date; only a later day fails.
QString FChecaDataNaoFutura(const QDate& data, const QDate& hoje)
{
    if (data.isValid() && data > hoje)
        return QStringLiteral("A data não pode ser maior que a data atual.");
    return QString();
}

// Sizes are counted in characters after trimming. Ten or more characters give a 2-character prefix
// and the rest as the number. Exactly 8 set only CELULAR. Any other size inserts nothing, so keys
// already in cliente stay as they were.
void FDivideCelular(const QString& celular, QVariantMap& cliente)
{
    const QString c = celular.trimmed();
    if (c.size() >= 10) {
        cliente.insert(QStringLiteral("PREFIXCELULAR"), c.left(2));
        cliente.insert(QStringLiteral("CELULAR"), c.mid(2));
    } else if (c.size() == 8) {
        cliente.insert(QStringLiteral("CELULAR"), c);
    }
}

// Only the length is checked, not whether the characters are digits. 11 characters split 3+3+3+2
// into "xxx.xxx.xxx-xx", and 14 split 2+3+3+4+2 into "xx.xxx.xxx/xxxx-xx".
QString FMascaraDocumento(const QString& d)
{
    if (d.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9));
    if (d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12));
    return d;
}

TEstadoDocumento FEstadoDocumento(const QString& digitos, const QString& tipo)
{
    if (digitos.isEmpty())
        return TEstadoDocumento::Vazio;
    // With no tipo, the kind is guessed from the length: 11 digits mean a CPF and any other length
    // a CNPJ, so 12 digits are judged Incompleto against 14. Any tipo other than "F" also means
    // CNPJ.
    const bool cpf = tipo.isEmpty() ? digitos.size() == 11 : tipo == QLatin1String("F");
    if (digitos.size() != (cpf ? 11 : 14))
        return TEstadoDocumento::Incompleto;
    // The check digits are only tested once the length matches the kind.
    return ValidaCpfCnpj(digitos, cpf ? QStringLiteral("F") : QStringLiteral("J")) ? TEstadoDocumento::Valido
                                                                                 : TEstadoDocumento::Invalido;
}

} // namespace ficha

bool TGravacaoFichaCadastral::FOutraFichaComDocumento(const QString& documento, const QString& codCliente) const
{
    // A null code is sent as an empty string rather than SQL NULL, because "CODCLIENTE <> NULL"
    // would match no row at all.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 CGCCPFCLI from FICHACADASTRAL where CGCCPFCLI = :P1 and CODCLIENTE <> :P2"),
                        {documento, codCliente.isNull() ? QStringLiteral("") : codCliente});
}

int TGravacaoFichaCadastral::FContaFichas(const QString& documento, const QString& codCliente) const
{
    // The document is reduced with FSoNumeros first. If nothing is left, the count goes by the
    // customer code instead. Either way, 0 means no sheet was found.
    const QString doc = FSoNumeros(documento);
    if (!doc.isEmpty())
        return FPrimeiroValor(m_conexao, QStringLiteral("select count(CODCLIENTE) as QTDE from FICHACADASTRAL where CGCCPFCLI = :P1"),
                              {doc})
            .toInt();
    return FPrimeiroValor(m_conexao, QStringLiteral("select count(CODCLIENTE) as QTDE from FICHACADASTRAL where CODCLIENTE = :P1"),
                          {codCliente})
        .toInt();
}

const QList<QPair<QString, QString>>& TGravacaoFichaCadastral::ColunasPesquisa()
{
    // Built once on first call. Each pair is a column name and its grid title. Their order sets
    // both the select list in SqlPesquisaNome and the cell order in PesquisaNome, so adding a pair
    // here adds it to both.
    static const QList<QPair<QString, QString>> colunas = {
        {QStringLiteral("CODCLIENTE"), QStringLiteral("Código")},
        {QStringLiteral("CODFICHA"), QStringLiteral("Ficha")},
        {QStringLiteral("NOMECLI"), QStringLiteral("Nome")},
        {QStringLiteral("DATANASCIMENTOCLI"), QStringLiteral("Nascimento")},
        {QStringLiteral("CGCCPFCLI"), QStringLiteral("Cgc - Cpf")},
        {QStringLiteral("DOCUMENTOCLI"), QStringLiteral("Documento")},
        {QStringLiteral("ORGAOEMISSORCLI"), QStringLiteral("Órgão emissor")},
        {QStringLiteral("UFCLI"), QStringLiteral("Uf")},
        {QStringLiteral("ESTADOCIVILCLI"), QStringLiteral("Estado Civil")},
        {QStringLiteral("NOMEMAECLI"), QStringLiteral("Nome da Mãe")},
        {QStringLiteral("ENDERECORESCLI"), QStringLiteral("Endereço")},
        {QStringLiteral("BAIRRORESCLI"), QStringLiteral("Bairro")},
        {QStringLiteral("CEPRESCLI"), QStringLiteral("Cep")},
        {QStringLiteral("TIPORESIDENCIARESCLI"), QStringLiteral("Tipo de residência")},
        {QStringLiteral("TELEFONECLI"), QStringLiteral("Telefone")},
        {QStringLiteral("CELULARCLI"), QStringLiteral("Celular")},
        {QStringLiteral("EMAILCLI"), QStringLiteral("E-Mail")},
        {QStringLiteral("NOMEEMP"), QStringLiteral("Empresa")},
        {QStringLiteral("TELEFONEEMP"), QStringLiteral("Tel. Empresa")},
        {QStringLiteral("RAMALEMP"), QStringLiteral("Ramal")},
        {QStringLiteral("DATAADMISSAOCLI"), QStringLiteral("Admissão")},
        {QStringLiteral("CARGOFUNCAOCLI"), QStringLiteral("CARGOFUNCAOCLI")},
        {QStringLiteral("RENDACLI"), QStringLiteral("Renda")},
        {QStringLiteral("OUTRASRENDASCLI"), QStringLiteral("Outras Rendas")},
        {QStringLiteral("NOMECON"), QStringLiteral("Conjuje")},
        {QStringLiteral("CPFCON"), QStringLiteral("Cpf")},
    };
    return colunas;
}

QList<QStringList> TGravacaoFichaCadastral::PesquisaNome(const QString& nome) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(SqlPesquisaNome());
    // The trimmed, upper-cased name is bound to the "starting with" filter of SqlPesquisaNome.
    q.ParamByName(QStringLiteral("PNome")).SetAsString(nome.trimmed().toUpper());
    q.Open();
    QList<QStringList> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList linha;
        // Each row gets exactly one string per ColunasPesquisa entry, in that order, whatever type
        // the field has.
        for (const auto& coluna : ColunasPesquisa()) {
            const TField& campo = q.FieldByName(coluna.first);
            // A null field becomes an empty QVariant, so its cell ends up as an empty string.
            const QVariant v = campo.IsNull() ? QVariant() : campo.Value();
            QString texto = v.toString().trimmed();
            // A timestamp keeps only its date part, so both kinds show as dd/MM/yyyy.
            if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                texto = (v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date()).toString(QStringLiteral("dd/MM/yyyy"));
            else if (coluna.first.startsWith(QLatin1String("RENDA")) || coluna.first == QLatin1String("OUTRASRENDASCLI"))
                texto = v.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
            linha << texto;
        }
        linhas << linha;
    }
    return linhas;
}

QString TGravacaoFichaCadastral::SqlPesquisaNome()
{
    QStringList nomes;
    for (const auto& c : ColunasPesquisa())
        nomes << c.first;
    return QStringLiteral("select %1 from FICHACADASTRAL where NOMECLI starting with :PNome order by NOMECLI")
        .arg(nomes.join(QStringLiteral(", ")));
}

bool TGravacaoFichaCadastral::FDevedorEmOutraFicha(const QString& cpf, int codFicha) const
{
    // The sheet being edited is excluded by its own CODFICHA, so only a different sheet counts.
    return FExisteLinha(m_conexao,
                        QStringLiteral("select first 1 CPFDEV from FICHACADASTRAL where CPFDEV = :P1 and CODFICHA <> :P2"),
                        {cpf, codFicha});
}

bool TGravacaoFichaCadastral::FClienteExiste(const QString& codCliente, const QString& documento) const
{
    const QString codigo = codCliente.trimmed();
    const QString doc = FSoNumeros(documento);
    if (codigo.isEmpty() && doc.isEmpty())
        return false;
    // "CODCLIENTE is not null" gives every filter that follows a where clause to join with " and".
    QString sql = QStringLiteral("select first 1 CODCLIENTE from CLIENTE where CODCLIENTE is not null");
    QVariantList valores;
    if (!codigo.isEmpty()) {
        // Parameters are numbered in the order they are added. A code alone binds :P1; a document
        // alone binds :P1; both bind :P1 to the code and :P2 to the document, and then both must
        // match the same row.
        sql += QStringLiteral(" and CODCLIENTE = :P%1").arg(valores.size() + 1);
        valores << codigo;
    }
    if (!doc.isEmpty()) {
        sql += QStringLiteral(" and CGCCPF = :P%1").arg(valores.size() + 1);
        valores << doc;
    }
    return FExisteLinha(m_conexao, sql, valores);
}

QVariantMap TGravacaoFichaCadastral::FDadosDoCliente(const QString& documento) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The left join still returns a customer that has no sheet, with DTEXPDOCCLI null. Ordering by
    // code, then by sheet, makes "first 1" the lowest customer code with its lowest sheet.
    q.SQL().SetText(QStringLiteral(
        "select first 1 C.CODCLIENTE, C.NOME, C.DT_NASCIMENTO, F.DTEXPDOCCLI, C.CGCCPF, C.ENDERECO, C.BAIRRO, C.CODCIDADE, "
        "C.ESTADO, C.CEP, C.FONE, C.PREFIXCELULAR, C.CELULAR, C.EMAIL "
        "from CLIENTE C left join FICHACADASTRAL F on F.CODCLIENTE = C.CODCLIENTE "
        "where C.CGCCPF = :PDoc order by C.CODCLIENTE, F.CODFICHA"));
    q.ParamByName(QStringLiteral("PDoc")).SetAsString(FSoNumeros(documento));
    q.Open();
    QVariantMap f;
    if (q.IsEmpty())
        return f;
    // valor keeps the raw value, so nulls and dates are copied as they are; texto is used only for
    // the mobile parts.
    auto valor = [&q](const char* coluna) { return q.FieldByName(QString::fromLatin1(coluna)).Value(); };
    auto texto = [&q](const char* coluna) { return q.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed(); };
    const struct {
        const char* ficha;
        const char* cliente;
    } copia[] = {{"CODCLIENTE", "CODCLIENTE"}, {"NOMECLI", "NOME"},          {"DATANASCIMENTOCLI", "DT_NASCIMENTO"},
                 {"DTEXPDOCCLI", "DTEXPDOCCLI"}, {"CGCCPFCLI", "CGCCPF"},     {"ENDERECORESCLI", "ENDERECO"},
                 {"BAIRRORESCLI", "BAIRRO"},     {"CODCIDADERESCLI", "CODCIDADE"}, {"UFRESCLI", "ESTADO"},
                 {"CEPRESCLI", "CEP"},           {"TELEFONECLI", "FONE"},      {"EMAILCLI", "EMAIL"}};
    // Keys are written under the sheet's column names, so the map can fill a new sheet directly.
    for (const auto& c : copia)
        f.insert(QString::fromLatin1(c.ficha), valor(c.cliente));
    const QString prefixo = texto("PREFIXCELULAR");
    // A prefix such as "011" gives "11" in front of the number. A shorter or longer prefix leaves
    // CELULARCLI out of the map.
    if (prefixo.size() >= 2 && prefixo.size() <= 4)
        f.insert(QStringLiteral("CELULARCLI"), prefixo.right(2) + texto("CELULAR"));
    return f;
}

QVariantMap TGravacaoFichaCadastral::DadosClienteDaFicha(const QVariantMap& f, bool inclusao)
{
    auto v = [&f](const char* coluna) { return f.value(QString::fromLatin1(coluna)); };
    // Any length other than 11, including an empty document, marks the customer as a legal person
    // "J".
    const QString documento = FSoNumeros(v("CGCCPFCLI").toString());
    QVariantMap c{
        {QStringLiteral("NOME"), v("NOMECLI")},
        {QStringLiteral("DT_NASCIMENTO"), v("DATANASCIMENTOCLI")},
        {QStringLiteral("CGCCPF"), documento},
        {QStringLiteral("FONE"), v("TELEFONECLI")},
        {QStringLiteral("EMAIL"), v("EMAILCLI")},
        {QStringLiteral("PESSOA_FJ"), documento.size() == 11 ? QStringLiteral("F") : QStringLiteral("J")},
    };
    const struct {
        const char* cliente;
        const char* ficha;
    } endereco[] = {{"ENDERECO", "ENDERECORESCLI"}, {"BAIRRO", "BAIRRORESCLI"}, {"CODCIDADE", "CODCIDADERESCLI"},
                    {"ESTADO", "UFRESCLI"},         {"CEP", "CEPRESCLI"}};
    for (const auto& e : endereco) {
        const QString cliente = QString::fromLatin1(e.cliente);
        c.insert(cliente, v(e.ficha));
        // Only a new customer also gets ENDERECOCOB/ENDERECOENT and the like. Altera passes false,
        // so the billing and delivery addresses a customer already has are not overwritten.
        if (inclusao) {
            c.insert(cliente + QStringLiteral("COB"), v(e.ficha));
            c.insert(cliente + QStringLiteral("ENT"), v(e.ficha));
        }
    }
    // A mobile of an unexpected length adds neither PREFIXCELULAR nor CELULAR.
    ficha::FDivideCelular(v("CELULARCLI").toString(), c);
    return c;
}

// The customer of a new sheet: the one with its CPF/CNPJ, left as it is, or
// a new one written by the register's own save.
QString TGravacaoFichaCadastral::FCadastraCliente(const QVariantMap& f)
{
    const QString documento = FSoNumeros(f.value(QStringLiteral("CGCCPFCLI")).toString());
    if (!documento.isEmpty()) {
        // When several customers share the document, the lowest code is reused.
        const QString codigo = FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 CODCLIENTE from CLIENTE where CGCCPF = :P1 "
                                                                         "order by CODCLIENTE"),
                                              {documento})
                                   .trimmed();
        if (!codigo.isEmpty())
            return codigo;
    }
    TGravacaoCliente cliente(m_conexao);
    // Codes typed by hand have no counter: the sheet takes the common one.
    const QString regra = Entidades::ParaCad::CodClienteEmp(m_conexao).trimmed();
    // The rule "M" leaves CodClienteEmp empty; any other value is passed on as it is.
    cliente.CodClienteEmp = regra == QLatin1String("M") ? QString() : regra;
    // The code returned by the customer insert becomes the sheet's CODCLIENTE.
    return cliente.Inclui(DadosClienteDaFicha(f, true), {});
}

int TGravacaoFichaCadastral::Inclui(QVariantMap& f)
{
    TTransacao transacao(m_conexao);
    // The digits are written back into the caller's map, so FCadastraCliente and the stored row
    // both see the same document.
    f.insert(QStringLiteral("CGCCPFCLI"), FSoNumeros(f.value(QStringLiteral("CGCCPFCLI")).toString()));
    // The customer is resolved before the sheet number is taken, because the sheet row needs
    // CODCLIENTE as part of its key.
    f.insert(QStringLiteral("CODCLIENTE"), FCadastraCliente(f));
    const int numero = FProximoCodigo(m_conexao, QStringLiteral("FICHACADASTRAL"), QStringLiteral("CODFICHA"), 0).toInt();
    f.insert(QStringLiteral("CODFICHA"), numero);
    TGravadorRegistro gravador(m_conexao, QStringLiteral("FICHACADASTRAL"),
                               {QStringLiteral("CODCLIENTE"), QStringLiteral("CODFICHA")});
    gravador.Inclui(f);
    // This is reached only after both inserts; an exception before it leaves the transaction
    // unconfirmed.
    transacao.Confirma();
    return numero;
}

bool TGravacaoFichaCadastral::Altera(const QVariantMap& f)
{
    TTransacao transacao(m_conexao);
    const QString codigo = f.value(QStringLiteral("CODCLIENTE")).toString();
    // The keys are copied out and removed, so they serve only as the where condition and are never
    // part of the updated values.
    QVariantMap valores = f;
    valores.remove(QStringLiteral("CODCLIENTE"));
    valores.remove(QStringLiteral("CODFICHA"));
    valores.insert(QStringLiteral("CGCCPFCLI"), FSoNumeros(f.value(QStringLiteral("CGCCPFCLI")).toString()));
    TGravadorRegistro gravador(m_conexao, QStringLiteral("FICHACADASTRAL"),
                               {QStringLiteral("CODCLIENTE"), QStringLiteral("CODFICHA")});
    gravador.Altera({{QStringLiteral("CODCLIENTE"), codigo}, {QStringLiteral("CODFICHA"), f.value(QStringLiteral("CODFICHA"))}},
                    valores);
    // Existence is checked only after the sheet has been updated, so the sheet is saved even when
    // the customer is missing.
    const bool existe =
        Entidades::Cliente::Existe(m_conexao, codigo);
    if (existe) {
        TGravadorRegistro cliente(m_conexao, QStringLiteral("CLIENTE"), {QStringLiteral("CODCLIENTE")});
        // With integration on, the customer update carries the integration name "Cliente".
        if (LoginContext().UsarInteg)
            cliente.NomeIntegracao = QStringLiteral("Cliente");
        // inclusao is false here, so only the main address is copied to the customer.
        cliente.Altera({{QStringLiteral("CODCLIENTE"), codigo}}, DadosClienteDaFicha(f, false));
    }
    transacao.Confirma();
    return existe;
}

void TGravacaoFichaCadastral::Exclui(int codFicha)
{
    TTransacao transacao(m_conexao);
    TQueryBdeDbExpress q(m_conexao);
    // Only the sheet row is deleted, by its number; no CLIENTE row is touched.
    q.SQL().SetText(QStringLiteral("delete from FICHACADASTRAL where CODFICHA = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsInteger(codFicha);
    q.ExecSQL();
    transacao.Confirma();
}

QString TGravacaoFichaCadastral::BloqCgcInvCli() const
{
    return FPrimeiroTexto(m_conexao, QStringLiteral("select first 1 BLOQCGCINVCLI from PARACAD")).trimmed();
}

QString TGravacaoFichaCadastral::BloqueiaCpfCgc() const
{
    return Entidades::ParaFat::BloqueiaCpfCgc(m_conexao).trimmed();
}

QVariant TGravacaoFichaCadastral::FPrimeiraFicha(const QString& doc, const QString& codigo) const
{
    // doc is compared as given, not reduced to digits. The lowest CODFICHA wins, and an empty
    // result gives a null QVariant.
    return FPrimeiroValor(
        m_conexao,
        doc.isEmpty() ? QStringLiteral("select first 1 CODFICHA from FICHACADASTRAL where CODCLIENTE = :P1 order by CODFICHA")
                      : QStringLiteral("select first 1 CODFICHA from FICHACADASTRAL where CGCCPFCLI = :P1 order by CODFICHA"),
        {doc.isEmpty() ? codigo : doc});
}

bool TGravacaoFichaCadastral::FLeFicha(int codFicha, const QStringList& colunas, QVariantMap& linha) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The whole row is read, but only the named columns are copied. linha is not cleared first, so
    // its other keys remain and the named ones are overwritten.
    q.SQL().SetText(QStringLiteral("select * from FICHACADASTRAL where CODFICHA = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsInteger(codFicha);
    q.Open();
    if (q.IsEmpty())
        return false;
    for (const QString& c : colunas)
        linha.insert(c, q.FieldByName(c).Value());
    return true;
}

bool TGravacaoFichaCadastral::FEstadoExiste(const QString& uf) const
{
    return Entidades::Estado::Existe(m_conexao, uf);
}

QList<QPair<QString, QString>> TGravacaoFichaCadastral::Cidades(const QString& uf) const
{
    TQueryBdeDbExpress q(m_conexao);
    // The state's cities come from the shared city query, bound through its :PEstado parameter.
    q.SQL().SetText(Entidades::Cidade::SqlCodCidadeCidadePorEstadoOrdemCidadeNomeado());
    q.ParamByName(QStringLiteral("PEstado")).SetAsString(uf);
    q.Open();
    QList<QPair<QString, QString>> r;
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODCIDADE")).AsString().trimmed(),
                  q.FieldByName(QStringLiteral("CIDADE")).AsString().trimmed()});
    return r;
}

QString TGravacaoFichaCadastral::MascaraTelefone() const
{
    return Entidades::ParaCad::MascaraTelefone(m_conexao).trimmed();
}
