/*
 * Reads and writes the search configuration kept in CONFPESQUISA, where each key holds a
 * '#'-separated column list and a decimals count. FCamposPesquisa checks the stored list against
 * the table's real columns from FColunasTabela, so only existing column names reach the SELECT
 * built by MontaSqlColunasPesquisa or the grid columns set by MontaColunasPesquisa. The decimals
 * routines change only the Float columns of a grid's model. TabelaPesquisa() and
 * PastaPreferencias() are function-local statics that callers set before these routines read them.
 */
#include "core/pesquisa/ConfPesquisa.h"

#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/DataSetModel.h"
#include "core/db/Transacao.h"
#include "core/ui/Componentes.h"
#include "core/Mensagens.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

// One string per process, returned by reference so callers can assign it; it stays empty until
// set, and every routine that omits a key argument reads it.
QString& TabelaPesquisa()
{
    static QString t;
    return t;
}

QString& PastaPreferencias()
{
    static QString p;
    return p;
}

QString ArquivoPreferencias()
{
    // An empty folder falls back to the executable's directory.
    const QString pasta = PastaPreferencias().isEmpty() ? QCoreApplication::applicationDirPath() : PastaPreferencias();
    return QDir(pasta).filePath(QStringLiteral("RuzavID.ini"));
}

QStringList FColunasTabela(TConexao* conexao, const QString& tabela)
{
    TQueryBdeDbExpress q(conexao);
    q.SQL().SetText(QStringLiteral("Select Trim(Rdb$Field_Name) As Campo From Rdb$Relation_Fields "
                                   "Where Rdb$Relation_Name = :PTabela Order By Rdb$Field_Position"));
    // The table name is compared trimmed and upper-cased; a name with no rows in the catalog gives
    // an empty list.
    q.ParamByName(QStringLiteral("PTabela")).SetAsString(tabela.trimmed().toUpper());
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QStringLiteral("Campo")).AsString().trimmed().toUpper();
    return r;
}

QStringList FCamposPesquisa(TConexao* conexao, const QString& chave, const QString& tabela, int* decimais)
{
    // Stays -1 when the key has no row or DECIMAIS is null.
    if (decimais)
        *decimais = -1;
    QStringList campos;
    try {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("Select * From ConfPesquisa Where Tabela = :Tabela"));
        q.ParamByName(QStringLiteral("Tabela")).SetAsString(chave);
        q.Open();
        if (q.IsEmpty())
            return {};
        if (decimais && !q.FieldByName(QStringLiteral("DECIMAIS")).IsNull())
            *decimais = q.FieldByName(QStringLiteral("DECIMAIS")).AsInteger();
        QString texto = q.FieldByName(QStringLiteral("CAMPOS")).AsString().toUpper();
        // Example: "codigo#nome" becomes "CODIGO#NOME#" and splits into CODIGO and NOME;
        // SkipEmptyParts drops the empty piece after the final '#'.
        if (!texto.endsWith(QLatin1Char('#')))
            texto += QLatin1Char('#');
        const QStringList reais = FColunasTabela(conexao, tabela);
        static const QRegularExpression nome(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
        for (const QString& c : texto.split(QLatin1Char('#'), Qt::SkipEmptyParts)) {
            const QString n = c.trimmed();
            // Each name must be an identifier, a real column and not already taken. Example with
            // real columns CODIGO and PRECO: "CODIGO#PRECO;X#CODIGO#" gives only CODIGO.
            if (nome.match(n).hasMatch() && reais.contains(n) && !campos.contains(n))
                campos << n;
        }
    } catch (const std::exception&) {
        // Any database error gives an empty list; *decimais may already hold the stored value by
        // then.
        return {};
    }
    return campos;
}

void PGravaConfPesquisa(TConexao* conexao, const QString& chave, const QStringList& campos, int decimais)
{
    // The delete and the insert share one transaction, and Confirma is reached only after both
    // statements ran.
    TTransacao transacao(conexao);
    TQueryBdeDbExpress apaga(conexao);
    apaga.SQL().SetText(QStringLiteral("Delete From ConfPesquisa Where Tabela = :Tabela"));
    apaga.ParamByName(QStringLiteral("Tabela")).SetAsString(chave);
    apaga.ExecSQL();
    TQueryBdeDbExpress grava(conexao);
    grava.SQL().SetText(QStringLiteral("Insert Into ConfPesquisa (Tabela, Campos, Decimais) "
                                       "Values (:Tabela, :Campos, :Decimais)"));
    grava.ParamByName(QStringLiteral("Tabela")).SetAsString(chave);
    // The list is stored with a trailing '#', the form FCamposPesquisa reads; an empty list is
    // stored as "#" and reads back as empty.
    grava.ParamByName(QStringLiteral("Campos")).SetAsString(campos.join(QLatin1Char('#')) + QLatin1Char('#'));
    grava.ParamByName(QStringLiteral("Decimais")).SetAsInteger(decimais);
    grava.ExecSQL();
    transacao.Confirma();
}

namespace {

// Reads the configuration; false (with the message in erro) when it fails.
bool LeConfiguracao(TConexao* conexao, const QString& chave, const QString& tabela, QStringList& campos, int& decimais,
                    QString* erro)
{
    try {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("Select * From ConfPesquisa Where Tabela = :Tabela"));
        q.ParamByName(QStringLiteral("Tabela")).SetAsString(chave);
        q.Open();
        decimais = -1;
        campos = FCamposPesquisa(conexao, chave, tabela, &decimais);
        // Succeeds only when the key has a row. FCamposPesquisa catches its own errors, so erro
        // carries only a failure of this query.
        return !q.IsEmpty();
    } catch (const std::exception& e) {
        if (erro)
            *erro = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace

bool MontaColunasPesquisa(TConexao* conexao, const QString& tabela, TGradeDados& grade)
{
    QStringList campos;
    int decimais = -1;
    // TabelaPesquisa() is the key, while tabela only decides which names count as real columns.
    if (!LeConfiguracao(conexao, TabelaPesquisa(), tabela, campos, decimais, nullptr) || campos.isEmpty()
        || !grade.Modelo())
        return false;
    QVector<TDataSetModel::Coluna> colunas;
    for (const QString& c : campos)
        colunas.append({c, c, -1});
    grade.Modelo()->SetColunas(colunas);
    return true;
}

QString MontaSqlColunasPesquisa(TConexao* conexao, const QString& chave, const QString& tabela)
{
    const QString simples = QStringLiteral("select * from ") + tabela;
    QStringList campos;
    int decimais = -1;
    QString erro;
    // A missing row gives the plain select with no message, and only a read error shows the alert.
    if (!LeConfiguracao(conexao, chave, tabela, campos, decimais, &erro)) {
        if (!erro.isEmpty())
            MsgAlerta(QStringLiteral("Ocorreu um erro durante a abertura da configuração de pesquisa:") + erro
                      + QStringLiteral("Entre em contato com o suporte!"));
        return simples;
    }
    if (campos.isEmpty())
        return simples;
    // The join brings CIDADES columns in (CODCIDADE exists in both tables), so names are prefixed.
    // Example: CODIGO and NOME give "select CLIENTE.CODIGO, CLIENTE.NOME, CIDADES.CIDADE from
    // CLIENTE left join ...".
    if (tabela.compare(QLatin1String("CLIENTE"), Qt::CaseInsensitive) == 0) {
        QStringList prefixados;
        for (const QString& c : campos)
            prefixados << QStringLiteral("CLIENTE.") + c;
        return QStringLiteral("select ") + prefixados.join(QStringLiteral(", "))
            + QStringLiteral(", CIDADES.CIDADE from CLIENTE left join CIDADES on CIDADES.CODCIDADE = CLIENTE.CODCIDADE");
    }
    // Example: PRODUTO with CODIGO and DESCRICAO gives "select CODIGO, DESCRICAO from PRODUTO".
    return QStringLiteral("select ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabela;
}

namespace {

// Every number column of the grid shows the decimals; the other columns keep
// their stored form.
void AplicaDecimais(TGradeDados& grade, int decimais)
{
    TDataSet* ds = grade.DataSet();
    QVector<TDataSetModel::Coluna> colunas;
    // Rebuilds every visible column, keeping its field and current header. IndiceCampo maps a grid
    // column to its dataset field, and only Float fields get the decimals. Callers have already
    // checked the model and the dataset.
    for (int c = 0; c < grade.Modelo()->columnCount(); ++c) {
        const int i = grade.Modelo()->IndiceCampo(c);
        TField& f = ds->Fields(i);
        colunas.append({f.FieldName(), grade.Modelo()->headerData(c, Qt::Horizontal).toString(),
                        f.DataType() == TFieldType::Float ? decimais : -1});
    }
    grade.Modelo()->SetColunas(colunas);
}

} // namespace

void PAplicaDecimaisPesquisa(TConexao* conexao, const QString& chave, const QString& tabela, TGradeDados& grade)
{
    QStringList campos;
    int decimais = -1;
    // A negative value means no row or a null DECIMAIS, so the grid is left as it is.
    if (!LeConfiguracao(conexao, chave, tabela, campos, decimais, nullptr) || decimais < 0 || !grade.Modelo()
        || !grade.DataSet())
        return;
    AplicaDecimais(grade, decimais);
}

void PAplicaDecimaisPesquisaDbx(TDataSet& configuracao, TGradeDados& grade)
{
    // The grid's dataset must be open, because field types are read from its fields.
    if (!grade.Modelo() || !grade.DataSet() || !grade.DataSet()->Active())
        return;
    int decimais = -1;
    try {
        if (!configuracao.Active()) {
            // A closed TQuery that has a Tabela parameter is bound to TabelaPesquisa() before
            // opening; an already open dataset is read at its current row.
            if (auto* q = qobject_cast<TQuery*>(&configuracao); q && q->Params().FindParam(QStringLiteral("Tabela")))
                q->ParamByName(QStringLiteral("Tabela")).SetAsString(TabelaPesquisa());
            configuracao.Open();
        }
        TField* f = configuracao.FindField(QStringLiteral("DECIMAIS"));
        if (configuracao.IsEmpty() || !f || f->IsNull())
            return;
        decimais = f->AsInteger();
    } catch (const std::exception&) {
        return;
    }
    if (decimais >= 0)
        AplicaDecimais(grade, decimais);
}
