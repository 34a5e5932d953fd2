/*
 * Captures fingerprints for enrolment and switches the reader on. FCaptura reads a template, loads
 * every other user's stored fingers from CADUSUA, and asks the reader whether the new finger
 * matches any of them. FAtivaLeitor reports, as text, why the reader cannot be used.
 */
#include "shell/admin/DigitaisUsuario.h"

#include "core/Excecoes.h"
#include "core/LeitorDigital.h"
#include "core/db/QueryBdeDbExpress.h"

TCadastroDigitais::Resultado TCadastroDigitais::FCaptura(const QString& usuario, QByteArray& modelo,
                                                        QString& outroUsuario)
{
    modelo = m_leitor->FCapturaDigital();
    // With nothing read, the database is not queried.
    if (modelo.isEmpty())
        return SemLeitura;
    TColecaoUsuarioBiometrico outros;
    TQueryBdeDbExpress q(m_conexao);
    q.SQL().SetText(QStringLiteral("select USUARIO, DIGITAL1, DIGITAL2, DIGITAL3 from CADUSUA where USUARIO <> :U and "
                                   "(DIGITAL1 is not null or DIGITAL2 is not null or DIGITAL3 is not null)"));
    // The user is compared trimmed and upper case, so their own stored fingers are left out of the
    // comparison.
    q.ParamByName(QStringLiteral("U")).SetAsString(usuario.trimmed().toUpper());
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        outros.FAdiciona(q.FieldByName(QStringLiteral("USUARIO")).AsString().trimmed())
            ->PDefineDigitais({q.FieldByName(QStringLiteral("DIGITAL1")).Value().toByteArray(),
                               q.FieldByName(QStringLiteral("DIGITAL2")).Value().toByteArray(),
                               q.FieldByName(QStringLiteral("DIGITAL3")).Value().toByteArray()});
    // A match hands back the owning user; the template is cleared so the caller cannot store it.
    if (const auto dono = m_leitor->FIdentificaUsuario(outros)) {
        outroUsuario = dono->Usuario();
        modelo.clear();
        return DeOutroUsuario;
    }
    return Capturada;
}

QString TCadastroDigitais::FAtivaLeitor(TSenhaBiometrica* leitor)
{
    if (!leitor)
        return QStringLiteral("Não foi encontrado leitor biomêtrico para ativar.\rVerifique se o leitor esta instalado "
                              "corretamente e reinicie o sistema.");
    try {
        if (!leitor->FAtivaDispositivo())
            return QStringLiteral("Não foi possível ativar o leitor biomêtrico.");
    } catch (const Exception& e) {
        // Only Exception is caught, and its Message is appended as the reason.
        return QStringLiteral("Problemas ao iniciar leitor biomêtrico.\rMotivo: ") + e.Message();
    }
    // Empty text tells the caller the reader is ready.
    return QString();
}
