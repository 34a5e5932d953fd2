/*
 * Turns the engine's error text into a Portuguese message for the user. FResumoErroBanco tries
 * known phrases in a fixed order and pulls table, key and length figures out with regular
 * expressions. FComDetalhe appends the server text after a fixed marker, and FTextoServidor
 * recovers it from an EDatabaseError by the last such marker. For truncations, the two functions
 * that take the bound values compare them with the limit. FMensagemErroBancoValores can then state
 * the size sent. FErroComColuna can also name the column, using the catalogue lengths.
 */
#include "core/db/ErrosBanco.h"

#include "core/Excecoes.h"
#include "core/db/TamanhoColunas.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The first group of the pattern in the text, or empty.
QString Captura(const QString& texto, const QString& padrao)
{
    // The pattern is compiled on every call, case-insensitive. Only the first match and its first
    // group are used.
    const QRegularExpressionMatch m =
        QRegularExpression(padrao, QRegularExpression::CaseInsensitiveOption).match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

// "("CODEMPRESA" = '01', "CODTANQUE" = '01/01')" as "CODEMPRESA = '01', CODTANQUE = '01/01'".
QString ValoresChave(const QString& texto)
{
    // The greedy group runs to the last ')' on that line, so inner parentheses stay in the
    // captured values. The quotes are removed afterwards.
    QString valores = Captura(texto, QStringLiteral("Problematic key value is \\((.*)\\)"));
    valores.remove(QLatin1Char('"'));
    return valores.trimmed();
}

bool Contem(const QString& texto, const char* trecho)
{
    return texto.contains(QLatin1String(trecho), Qt::CaseInsensitive);
}

} // namespace

bool FErroTruncamento(const QString& t)
{
    return Contem(t, "string right truncation") || Contem(t, "string truncation");
}

QString FMensagemTruncamento(const QString& tabela, const QString& coluna, int maximo, int informado)
{
    // ("CLIENTES", "NOME", 60, 75) gives "O campo NOME (tabela CLIENTES) aceita no máximo 60
    // caracteres; foram informados 75." The two-argument arg fills %1 and %2 and the second arg
    // fills %3. An informado of 0 drops the second clause.
    QString r = QStringLiteral("O campo %1 (tabela %2) aceita no máximo %3 caracteres").arg(coluna, tabela).arg(maximo);
    if (informado > 0)
        r += QStringLiteral("; foram informados %1").arg(informado);
    return r + QLatin1Char('.');
}

QString FResumoErroBanco(const QString& t, const QString& codigo)
{
    // The checks run in this order and the first match wins, so a text with both a truncation and
    // another phrase is reported as a truncation.
    if (FErroTruncamento(t)) {
        // "expected length 60, actual 75" gives a maximum of 60 and 75 sent. Without the maximum,
        // the sentence without figures is used.
        const QString maximo = Captura(t, QStringLiteral("expected length (\\d+)"));
        const QString informado = Captura(t, QStringLiteral("actual (\\d+)"));
        if (!maximo.isEmpty())
            return QStringLiteral("O texto informado é maior do que o campo aceita (máximo de %1 caracteres%2).")
                .arg(maximo, informado.isEmpty() ? QString() : QStringLiteral(", informados ") + informado);
        return QStringLiteral("O texto informado é maior do que o campo aceita.");
    }
    if (Contem(t, "violation of PRIMARY or UNIQUE KEY")) {
        const QString tabela = Captura(t, QStringLiteral("on table \"([^\"]+)\""));
        const QString chave = ValoresChave(t);
        QString r = QStringLiteral("Já existe um registro com esta chave");
        if (!tabela.isEmpty())
            r += QStringLiteral(" na tabela ") + tabela;
        if (!chave.isEmpty())
            r += QStringLiteral(" (") + chave + QLatin1Char(')');
        return r + QLatin1Char('.');
    }
    if (Contem(t, "violation of FOREIGN KEY")) {
        const QString tabela = Captura(t, QStringLiteral("on table \"([^\"]+)\""));
        const QString chave = ValoresChave(t);
        const QString valores = chave.isEmpty() ? QString() : QStringLiteral(" (") + chave + QLatin1Char(')');
        // "references are present" marks a delete or key change of a row that others refer to;
        // otherwise the row points to a parent that does not exist. A missing table name shows as
        // "?".
        if (Contem(t, "references are present"))
            return QStringLiteral("O registro%1 está em uso%2 e não pode ser excluído nem ter a chave alterada.")
                .arg(valores, tabela.isEmpty() ? QString() : QStringLiteral(" na tabela ") + tabela);
        return QStringLiteral("O registro%1 da tabela %2 refere-se a um cadastro que não existe.")
            .arg(valores, tabela.isEmpty() ? QStringLiteral("?") : tabela);
    }
    // The code is compared as the text passed in, alongside the phrases.
    if (Contem(t, "lock conflict") || Contem(t, "deadlock") || Contem(t, "update conflicts")
        || Contem(t, "lock time-out") || codigo == QLatin1String("-913")) {
        const QString tabela = Captura(t, QStringLiteral("table \"([^\"]+)\""));
        return QStringLiteral("O registro%1 está sendo alterado por outro usuário ou terminal. Tente novamente.")
            .arg(tabela.isEmpty() ? QString() : QStringLiteral(" da tabela ") + tabela);
    }
    if (Contem(t, "connection shutdown") || Contem(t, "connection lost") || Contem(t, "connection rejected")
        || Contem(t, "writing data to the connection") || Contem(t, "reading data from the connection")
        || Contem(t, "Unable to complete network request") || Contem(t, "connection is not active")
        || Contem(t, "lost connection"))
        return QStringLiteral("A conexão com o banco de dados foi perdida. Verifique a rede ou o servidor e entre "
                              "novamente no sistema.");
    if (Contem(t, "read-only database"))
        return QStringLiteral("O banco de dados está marcado como somente leitura e não aceita gravações; o "
                              "responsável pelo banco deve liberá-lo para leitura e gravação.");
    // The permission and read-only case is tested before the generic open failure, whose phrases
    // it also contains.
    if ((Contem(t, "Error while trying to open file") || Contem(t, "I/O error during \"open"))
        && (Contem(t, "Read-only file system") || Contem(t, "Permission denied")))
        return QStringLiteral("Não foi possível abrir o banco de dados: o arquivo ou o disco em que ele "
                              "está não permite gravação.");
    if (Contem(t, "Error while trying to open file") || Contem(t, "I/O error during \"open"))
        return QStringLiteral("Não foi possível abrir o banco de dados: o arquivo ou o servidor não foi encontrado.");
    if (Contem(t, "user name and password are not defined"))
        return QStringLiteral("O usuário ou a senha do banco de dados não conferem.");
    if (Contem(t, "validation error for column")) {
        // Table and column come from "column TABLE.COLUMN", quoted or not: column
        // "PRODUTOS"."DESCRICAO" gives PRODUTOS and DESCRICAO.
        const QString tabela = Captura(t, QStringLiteral("column \"?([^\".]+)\"?\\."));
        const QString coluna = Captura(t, QStringLiteral("column \"?[^\".]+\"?\\.\"?([^\",]+)\"?"));
        // "null" anywhere in the text, in any case, selects the required-field message.
        if (Contem(t, "null"))
            return QStringLiteral("O campo %1 (tabela %2) deve ser preenchido.").arg(coluna, tabela);
        return QStringLiteral("O valor do campo %1 (tabela %2) não é aceito.").arg(coluna, tabela);
    }
    if (Contem(t, "numeric overflow") || Contem(t, "numeric value is out of range"))
        return QStringLiteral("Um valor informado é maior do que o campo aceita.");
    if (Contem(t, "conversion error"))
        return QStringLiteral("Um valor informado não é válido para o seu campo.");
    // A PSQL exception of our own: its message is already the user's text.
    const QStringList linhas = t.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A line "exception N" followed two lines later by the message: lines "exception 5", "E_X",
    // "Texto" give "Texto". i + 2 < size ensures that line exists.
    for (int i = 0; i + 2 < linhas.size(); ++i)
        if (QRegularExpression(QStringLiteral("^exception \\d+$")).match(linhas.at(i).trimmed()).hasMatch())
            return linhas.at(i + 2).trimmed();
    return QStringLiteral("O banco de dados recusou a operação.");
}

namespace {
const QString& MarcaDetalhe()
{
    // FComDetalhe writes this marker and FTextoServidor splits on it, so both read it from this
    // single place.
    static const QString marca = QStringLiteral("\n\nDetalhe: ");
    return marca;
}
} // namespace

QString FTextoServidor(const EDatabaseError& erro)
{
    const QString& m = erro.Message();
    const int i = m.lastIndexOf(MarcaDetalhe());
    // Without the marker, the whole message is taken as the server text. With several markers, the
    // text after the last one is used.
    return i < 0 ? m : m.mid(i + MarcaDetalhe().size());
}

QString FComDetalhe(const QString& mensagem, const QString& textoServidor)
{
    // Blank server text adds no marker, so FTextoServidor later returns the whole message.
    if (textoServidor.trimmed().isEmpty())
        return mensagem;
    return mensagem + MarcaDetalhe() + textoServidor.trimmed();
}

QString FMensagemErroBanco(const QString& textoServidor, const QString& codigo)
{
    return FComDetalhe(FResumoErroBanco(textoServidor, codigo), textoServidor);
}

QString FMensagemErroBancoValores(const QString& textoServidor, const QString& codigo, const QList<QVariant>& valores)
{
    if (!FErroTruncamento(textoServidor))
        return FMensagemErroBanco(textoServidor, codigo);
    // The maximum is 0 when the text gives none, and then no value is scanned. Only strings count,
    // and the longest one over the limit wins: a limit of 10 with values of 3, 12 and 15
    // characters gives 15.
    const int maximo = Captura(textoServidor, QStringLiteral("expected length (\\d+)")).toInt();
    qsizetype informado = 0;
    if (maximo > 0)
        for (const QVariant& v : valores)
            if (v.typeId() == QMetaType::QString && v.toString().size() > maximo)
                informado = qMax(informado, v.toString().size());
    if (informado == 0)
        return FMensagemErroBanco(textoServidor, codigo);
    return FComDetalhe(QStringLiteral("O texto informado é maior do que o campo aceita (máximo de %1 caracteres, "
                                      "informados %2).")
                           .arg(maximo)
                           .arg(informado),
                       textoServidor);
}

EDatabaseError FErroComColuna(const EDatabaseError& erro, TConexao* conexao, const QString& tabela,
                              const QStringList& colunas, const QVariantList& valores)
{
    const QString servidor = FTextoServidor(erro);
    if (!FErroTruncamento(servidor))
        return erro;
    // Columns and values are paired by position up to the shorter list. The first string longer
    // than its column's catalogue length yields the message and keeps the error's native code.
    // Otherwise the original error is returned unchanged.
    const QHash<QString, int> tamanhos = FTamanhosColunas(conexao, tabela);
    for (int i = 0; i < colunas.size() && i < valores.size(); ++i) {
        const QString coluna = colunas.at(i).trimmed().toUpper();
        const int maximo = tamanhos.value(coluna, 0);
        const QVariant& v = valores.at(i);
        if (maximo > 0 && v.typeId() == QMetaType::QString && v.toString().size() > maximo)
            return EDatabaseError(FComDetalhe(FMensagemTruncamento(tabela.trimmed().toUpper(), coluna, maximo,
                                                                   int(v.toString().size())),
                                              servidor),
                                  erro.CodigoNativo());
    }
    return erro;
}
