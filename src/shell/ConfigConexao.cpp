#include "shell/ConfigConexao.h"

#include <QDir>
#include <QFile>
#include <QSettings>

TConfigConexao TConfigConexao::Le(const QString& pasta)
{
    TConfigConexao c;
    const QDir dir(pasta);
    QFile caminho(dir.filePath(QStringLiteral("Caminho.Dir")));
    if (caminho.open(QIODevice::ReadOnly | QIODevice::Text))
        c.banco = QString::fromUtf8(caminho.readLine()).trimmed();
    if (c.banco.isEmpty())
        c.banco = dir.filePath(QStringLiteral("dados/DUDORER.FDB"));
    QSettings ini(dir.filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    c.usuario = ini.value(QStringLiteral("Conexao/Usuario"), QStringLiteral("SYSDBA")).toString();
    c.senha = ini.value(QStringLiteral("Conexao/Senha")).toString();
    return c;
}
