/*
 * Builds the connection settings from the files of one folder. Le reads Dudorer.ini for the
 * credentials and the fallback database, then the first line of Caminho.Dir for the main database,
 * then caminho.ini for the stock and payables databases. FMotivoCaminhoInvalido only judges the
 * Caminho.Dir line. Le stores its reason but still fills bde from the line, and leaves the
 * decision to the connecting code.
 */
#include "shell/ConfigConexao.h"

#include "core/PastaPrograma.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QFile>
#include <QSettings>

QString TConfigConexao::FMotivoCaminhoInvalido(const QByteArray& linha)
{
    // An empty line is not refused here; Le then treats Caminho.Dir as not informed.
    if (linha.isEmpty())
        return QString();
    // The decoder is stateless and gets the whole line as one chunk, so hasError reports any byte
    // sequence that is not valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8(linha);
    if (utf8.hasError())
        return QStringLiteral("o conteúdo não é texto.");
    for (const QChar c : texto)
        if (!c.isPrint())
            return QStringLiteral("o conteúdo tem caracteres de controle.");
    // "host:path" or "host/port:path"; "C:/..." is a drive, not a host.
    const int dois = int(texto.indexOf(QLatin1Char(':')));
    // The check dois > 1 lets a colon at index 1 through as a drive, as in "C:/dados/X.FDB". A
    // line such as "srv:/dados/X.FDB" has its colon at 3 and is checked with host "srv". A line
    // with no colon gives -1 and is not checked.
    if (dois > 1) {
        const QString host = texto.left(dois);
        static const QRegularExpression nomeHost(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(/[0-9]{1,5})?$"));
        // A part starting with '/' or '.' is a local path that holds a colon and is left alone.
        // "srv/3050" matches, with a port of up to five digits, while "-srv" or "srv 1" do not.
        if (!host.startsWith(QLatin1Char('/')) && !host.startsWith(QLatin1Char('.')) && !nomeHost.match(host).hasMatch())
            return QStringLiteral("\"%1\" não é o nome de um servidor.").arg(host);
    }
    return QString();
}

TConfigConexao TConfigConexao::Le(const QString& pasta)
{
    TConfigConexao c;
    const QDir dir(pasta.isEmpty() ? PastaPrograma() : pasta);
    QSettings ini(dir.filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    // A missing Usuario key gives SYSDBA, and a missing Senha key gives an empty password.
    const QString usuario = ini.value(QStringLiteral("Conexao/Usuario"), QStringLiteral("SYSDBA")).toString();
    const QString senha = ini.value(QStringLiteral("Conexao/Senha")).toString();
    QString alias = ini.value(QStringLiteral("BDE/Alias")).toString().trimmed();
    if (alias.isEmpty())
        alias = QStringLiteral("dados/DUDORER.FDB");
    // A relative local path is the program folder's; a server path stays.
    if (!alias.contains(QLatin1Char(':')) && QDir::isRelativePath(alias))
        alias = QDir::cleanPath(dir.filePath(alias));
    c.alternativa = {alias, usuario, senha};

    QFile caminho(dir.filePath(QStringLiteral("Caminho.Dir")));
    if (caminho.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Only the first line counts. trimmed drops the line break before the check.
        const QByteArray bruta = caminho.readLine().trimmed();
        const QString motivo = FMotivoCaminhoInvalido(bruta);
        if (!motivo.isEmpty())
            c.caminhoDirInvalido = QStringLiteral("O arquivo %1 não contém um caminho de banco de dados válido: %2")
                                       .arg(QDir::toNativeSeparators(caminho.fileName()), motivo);
        // The line is kept even when motivo is set, so the question shown to the user can name it.
        // Conecta never opens it while caminhoDirInvalido is set.
        QString linha = QString::fromUtf8(bruta).trimmed();
        if (!linha.isEmpty() && !linha.contains(QLatin1Char(':')) && QDir::isRelativePath(linha))
            linha = QDir::cleanPath(dir.filePath(linha));
        // A blank first line counts as not informed, and bde falls back below.
        if (!linha.isEmpty()) {
            c.bde = {linha, usuario, senha};
            c.caminhoDirInformado = true;
        }
    }
    if (!c.caminhoDirInformado)
        c.bde = c.alternativa;

    QSettings caminhoIni(dir.filePath(QStringLiteral("caminho.ini")), QSettings::IniFormat);
    // USUARIO and SENHA default to Dudorer.ini's credentials. An empty CAMINHO leaves destino
    // untouched and returns false.
    auto secao = [&](const QString& nome, TParamConexao& destino) {
        const QString banco = caminhoIni.value(nome + QStringLiteral("/CAMINHO")).toString().trimmed();
        if (banco.isEmpty())
            return false;
        destino = {banco, caminhoIni.value(nome + QStringLiteral("/USUARIO"), usuario).toString(),
                   caminhoIni.value(nome + QStringLiteral("/SENHA"), senha).toString()};
        return true;
    };
    c.estoqueInformado = secao(QStringLiteral("DATABASEESTOQUE"), c.estoque);
    c.pagarInformado = secao(QStringLiteral("DATABASEPAGAR"), c.pagar);
    return c;
}
