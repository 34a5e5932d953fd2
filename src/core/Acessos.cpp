/*
 * Keeps the signed-on user's access level per form name in one process-wide TAcessos. Carrega
 * fills it once from ACESSOS for the current system and user. A built-in user, or one whose Alfa
 * matches the full-access code kept in Dudorer.ini, instead gets "3" for every form. Nivel and
 * FNivelAcessoForm then only read what was loaded. The settings file is read again on each
 * FAlfaAcessoTotal call.
 */
#include "core/Acessos.h"

#include "core/PastaPrograma.h"

#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

TAcessos& Acessos()
{
    // A function-local static, built on first use and shared by every caller of Acessos and
    // FNivelAcessoForm.
    static TAcessos acessos;
    return acessos;
}

bool FUsuarioInterno(const QString& usuario)
{
    const QString u = usuario.trimmed().toUpper();
    return u == QLatin1String("ADMIN") || u == QLatin1String("MESTRE");
}

QString FCodigoAcessoTotal()
{
    QSettings ini(QDir(PastaPrograma()).filePath(QStringLiteral("Dudorer.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("Acesso/CodigoAcessoTotal"), QStringLiteral("48736")).toString();
}

bool FAlfaAcessoTotal(const QString& alfa)
{
    const QString codigo = FCodigoAcessoTotal();
    return !codigo.isEmpty() && alfa.trimmed() == codigo;
}

void TAcessos::Limpa()
{
    m_niveis.clear();
    m_total = false;
}

void TAcessos::Carrega(TConexao* conexao, const QString& usuario, const QString& alfa, const QStringList& formularios)
{
    Limpa();
    // Full access is decided before any query, so such a user never reads ACESSOS.
    m_total = FUsuarioInterno(usuario) || FAlfaAcessoTotal(alfa);
    QHash<QString, QString> gravados;
    if (!m_total) {
        TQueryBdeDbExpress q(conexao);
        q.SQL().SetText(QStringLiteral("select OPCAOMENU, NIVELACESS from ACESSOS where SISTEMAC = :SISTEMA and USUARIO = :USUARIO"));
        q.ParamByName(QStringLiteral("SISTEMA")).SetAsString(LoginContext().Sistema);
        q.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario.trimmed().toUpper());
        q.Open();
        for (; !q.Eof(); q.Next())
            gravados.insert(q.FieldByName(QStringLiteral("OPCAOMENU")).AsString().trimmed().toUpper(),
                            q.FieldByName(QStringLiteral("NIVELACESS")).AsString().trimmed());
    }
    for (const QString& f : formularios) {
        const QString nome = f.trimmed().toUpper();
        if (nome.isEmpty())
            continue;
        // Only the names passed in are kept, so a name stored in ACESSOS but missing from the list
        // is dropped. A listed name with no stored row gets an empty level, which Nivel reports as
        // "0".
        m_niveis.insert(nome, m_total ? QStringLiteral("3") : gravados.value(nome));
    }
}

QString TAcessos::Nivel(const QString& nomeForm) const
{
    const QString n = m_niveis.value(nomeForm.trimmed().toUpper());
    return n.isEmpty() ? QStringLiteral("0") : n;
}

QString FNivelAcessoForm(const QString& nomeForm)
{
    return Acessos().Nivel(nomeForm);
}
