#include "shell/ConfigConexao.h"

#include "core/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QSettings>

TConfigConexao TConfigConexao::Le(const QString& pasta)
{
    TConfigConexao c;
    const QDir dir(pasta.isEmpty() ? PastaPrograma() : pasta);
    QSettings ini(dir.filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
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
        QString linha = QString::fromUtf8(caminho.readLine()).trimmed();
        if (!linha.isEmpty() && !linha.contains(QLatin1Char(':')) && QDir::isRelativePath(linha))
            linha = QDir::cleanPath(dir.filePath(linha));
        if (!linha.isEmpty()) {
            c.bde = {linha, usuario, senha};
            c.caminhoDirInformado = true;
        }
    }
    if (!c.caminhoDirInformado)
        c.bde = c.alternativa;

    QSettings caminhoIni(dir.filePath(QStringLiteral("caminho.ini")), QSettings::IniFormat);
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
