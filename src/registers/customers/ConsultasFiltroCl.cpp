/*
 * Serves the customer selection screen: the list and existence statements for each Lista value,
 * checks of typed codes, the customer's row, and the tables a grid column may be read from besides
 * CLIENTE. For a linked table, ChaveCliente names the CLIENTE column that holds the key.
 * LinhasTabelaLigada returns that table's rows keyed by the table's own key column from
 * ChaveTabelaFiltroCl, so a customer's value can be matched to its row. The two names differ for
 * CONTACT (CTCTBRED against CONTAREDU) and for VENDEND (CODVENDEND1 against CODVENDEDOR).
 * TextoValor turns each cell of a linked row into display text.
 */
#include "registers/customers/ConsultasFiltroCl.h"

#include "core/GravadorRegistro.h"
#include "core/db/DataSet.h"
#include "core/db/Query.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/entidades/Cliente.h"
#include "core/entidades/Estado.h"
#include "core/entidades/Parametros.h"

#include <exception>

namespace {

// One list's statements: the rows to show, an existence check with the single parameter :P1, and
// the names of its code and description columns.
struct TListaFiltroCl {
    const char* lista;
    const char* existe;
    const char* codigo;
    const char* descricao;
};

const TListaFiltroCl& ListaFiltroCl(TConsultasFiltroCl::Lista lista)
{
    // Rows are read by the enum's ordinal, so they must stay in the order of
    // TConsultasFiltroCl::Lista, 11 in all, with Praca first and Prazo last. A new Lista value
    // needs a row at the same position. The PRACTRA group by returns each code and description
    // pair once, however many rows hold it.
    static const TListaFiltroCl listas[] = {
        {"select CODPRACA, DESCRICAO from PRACTRA group by CODPRACA, DESCRICAO",
         "select CODPRACA from PRACTRA where CODPRACA = :P1", "CODPRACA", "DESCRICAO"},
        {"select CODCIDADE, CIDADE from CIDADES order by CIDADE", "select CODCIDADE from CIDADES where CODCIDADE = :P1",
         "CODCIDADE", "CIDADE"},
        {"select CODCLASCLI, DESCRICAO from CLASCLI", "select CODCLASCLI from CLASCLI where CODCLASCLI = :P1",
         "CODCLASCLI", "DESCRICAO"},
        {"select CODSEGMENTO, DESCRICAO from CADSEGM", "select CODSEGMENTO from CADSEGM where CODSEGMENTO = :P1",
         "CODSEGMENTO", "DESCRICAO"},
        {"select CODVENDEDOR, NOME from VENDEND", "select CODVENDEDOR from VENDEND where CODVENDEDOR = :P1",
         "CODVENDEDOR", "NOME"},
        {"select CODTRANSPT, NOME from TRANSPT", "select CODTRANSPT from TRANSPT where CODTRANSPT = :P1", "CODTRANSPT",
         "NOME"},
        {"select CODRESPONSAVEL, NOME from RESPONSAVELCLIENTE",
         "select CODRESPONSAVEL from RESPONSAVELCLIENTE where CODRESPONSAVEL = :P1", "CODRESPONSAVEL", "NOME"},
        {"select CODEMPRESA, NOMEEMPRESA from FILIAIS", "select CODEMPRESA from FILIAIS where CODEMPRESA = :P1",
         "CODEMPRESA", "NOMEEMPRESA"},
        {"Select CODROTA, NOMEROTA From Rotas Order By NomeRota", "select CODROTA from ROTAS where CODROTA = :P1",
         "CODROTA", "NOMEROTA"},
        {"Select codforma, descforma from forpgto order by descforma",
         "select CODFORMA from FORPGTO where CODFORMA = :P1", "CODFORMA", "DESCFORMA"},
        {"Select codprazo, descricao from condpag order by descricao",
         "select CODPRAZO from CONDPAG where CODPRAZO = :P1", "CODPRAZO", "DESCRICAO"},
    };
    return listas[static_cast<int>(lista)];
}

// The lookups of the other tables: key -> the row's columns.
struct TLigadaFiltroCl {
    const char* tabela;
    // The CLIENTE column that holds this table's key, whose name is not always the table's own key
    // name.
    const char* chaveCliente;
    const char* sql;
};
// A table absent here is not linked for ChaveCliente or LinhasTabelaLigada. TabelaLigada asks
// ChaveTabelaFiltroCl instead, so both must name the same tables.
const TLigadaFiltroCl kLigadasFiltroCl[] = {
    {"CADSEGM", "CODSEGMENTO", "select * from CADSEGM"},     {"CLASCLI", "CODCLASCLI", "select * from CLASCLI"},
    {"CIDADES", "CODCIDADE", "select * from CIDADES"},       {"CONTACT", "CTCTBRED", "select * from CONTACT"},
    {"TRANSPT", "CODTRANSPT", "select * from TRANSPT"},      {"VENDEND", "CODVENDEND1", "select * from VENDEND"},
    {"CONDPAG", "CODPRAZO", "select * from CONDPAG"},        {"OPERADORASCEL", "CODOPCEL", "select * from OPERADORASCEL"},
};
// The key column inside the linked table itself. Any unlisted table gives nullptr, which is
// TabelaLigada's test.
const char* ChaveTabelaFiltroCl(const QString& tabela)
{
    static const QHash<QString, const char*> chaves{{QStringLiteral("CADSEGM"), "CODSEGMENTO"},
                                                    {QStringLiteral("CLASCLI"), "CODCLASCLI"},
                                                    {QStringLiteral("CIDADES"), "CODCIDADE"},
                                                    {QStringLiteral("CONTACT"), "CONTAREDU"},
                                                    {QStringLiteral("TRANSPT"), "CODTRANSPT"},
                                                    {QStringLiteral("VENDEND"), "CODVENDEDOR"},
                                                    {QStringLiteral("CONDPAG"), "CODPRAZO"},
                                                    {QStringLiteral("OPERADORASCEL"), "CODOPCEL"}};
    return chaves.value(tabela, nullptr);
}

} // namespace

bool TConsultasFiltroCl::AbreLista(TQuery& q, Lista lista) const
{
    // The caller's query is bound to this connection and opened in place, so after a true return
    // the caller reads the rows from q.
    q.SetConnection(m_conexao);
    q.SQL().SetText(QString::fromLatin1(ListaFiltroCl(lista).lista));
    try {
        q.Open();
        return true;
    } catch (const std::exception&) {
        // A failed open is reported as false rather than thrown to the screen.
        return false;
    }
}

void TConsultasFiltroCl::Colunas(Lista lista, QString& codigo, QString& descricao)
{
    codigo = QString::fromLatin1(ListaFiltroCl(lista).codigo);
    descricao = QString::fromLatin1(ListaFiltroCl(lista).descricao);
}

bool TConsultasFiltroCl::CodigoExiste(Lista lista, const QString& codigo) const
{
    // The typed code is bound as :P1 of the list's existence statement.
    return FExisteLinha(m_conexao, QString::fromLatin1(ListaFiltroCl(lista).existe), {codigo});
}

bool TConsultasFiltroCl::EstadoExiste(const QString& uf) const
{
    return Entidades::Estado::Existe(m_conexao, uf);
}

bool TConsultasFiltroCl::NomeCliente(const QString& codCliente, QString& nome) const
{
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("Select NOME From Cliente Where CodCliente = :PCodCliente"));
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codCliente);
    q.Open();
    if (q.IsEmpty())
        return false;
    nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    return true;
}

bool TConsultasFiltroCl::LinhaCliente(const QString& codCliente, QVariantMap& linha) const
{
    TQuery q;
    q.SetConnection(m_conexao);
    q.SQL().SetText(Entidades::Cliente::SqlLinhaPorCodClienteNomeado());
    q.ParamByName(QStringLiteral("PCodCliente")).SetAsString(codCliente);
    q.Open();
    if (q.IsEmpty())
        return false;
    linha.clear();
    // Null columns become an invalid QVariant rather than the field's empty value, so the caller
    // can tell NULL from an empty text or a zero.
    for (const QString& n : q.FieldNames())
        linha.insert(n.toUpper(), q.FieldByName(n).IsNull() ? QVariant() : q.FieldByName(n).Value());
    return true;
}

bool TConsultasFiltroCl::UsaClienteEmpresa() const
{
    return Entidades::ParaCad::CodClienteEmp(m_conexao).trimmed()
           == QLatin1String("S");
}

bool TConsultasFiltroCl::TabelaLigada(const QString& tabela) { return ChaveTabelaFiltroCl(tabela) != nullptr; }

QString TConsultasFiltroCl::ChaveCliente(const QString& tabela)
{
    for (const TLigadaFiltroCl& l : kLigadasFiltroCl)
        if (tabela == QLatin1String(l.tabela))
            return QString::fromLatin1(l.chaveCliente);
    return QString();
}

QHash<QString, QVariantMap> TConsultasFiltroCl::LinhasTabelaLigada(const QString& tabela) const
{
    QHash<QString, QVariantMap> mapa;
    // At most one entry matches. An unknown table leaves the map empty, and so does a failed open,
    // which stops the loop.
    for (const TLigadaFiltroCl& l : kLigadasFiltroCl) {
        if (tabela != QLatin1String(l.tabela))
            continue;
        TQuery q;
        q.SetConnection(m_conexao);
        q.SQL().SetText(QString::fromLatin1(l.sql));
        try {
            q.Open();
        } catch (const std::exception&) {
            break;
        }
        const QStringList nomes = q.FieldNames();
        const QString chave = QString::fromLatin1(ChaveTabelaFiltroCl(tabela));
        // Rows with the same trimmed key overwrite one another, so the last one read wins. A
        // tamanho of 0 keeps every text whole.
        for (q.First(); !q.Eof(); q.Next()) {
            QVariantMap linha;
            for (const QString& n : nomes)
                linha.insert(n.toUpper(), TextoValor(q.FieldByName(n), 0));
            mapa.insert(q.FieldByName(chave).AsString().trimmed(), linha);
        }
    }
    return mapa;
}

QString TConsultasFiltroCl::TextoValor(const TField& f, int tamanho)
{
    // A NULL of any type gives an empty text before its type is looked at.
    if (f.IsNull())
        return QString();
    switch (f.DataType()) {
    case TFieldType::Date:
    case TFieldType::DateTime:
        return f.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    case TFieldType::Float:
        // Keeps up to 15 significant digits and swaps the point for a comma, so 1234.5 gives
        // "1234,5".
        return QString::number(f.AsFloat(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case TFieldType::Integer:
    case TFieldType::LargeInt:
        return QString::number(f.AsLargeInt());
    default: {
        const QString t = f.AsString();
        // A tamanho of 2 keeps at most 16 characters; 0 or less keeps the whole text.
        return tamanho >= 1 ? t.left(8 * tamanho) : t;
    }
    }
}

void TConsultasFiltroCl::PreparaVarCorel(TTable& varCorel) const
{
    // The table is only set up here; the caller opens it afterwards.
    varCorel.SetConnection(m_conexao);
    varCorel.TableName = QStringLiteral("VARCOREL");
    varCorel.SetWhere(QStringLiteral("NOMEFORM = :NomeForm"));
    varCorel.ParamByName(QStringLiteral("NomeForm")).SetAsString(QStringLiteral("FFILTROCL"));
}
